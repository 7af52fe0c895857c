// The front end's scene scripts, registered by the names scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerFrontendScripts(ClassRegistry& registry);

} // namespace hf
