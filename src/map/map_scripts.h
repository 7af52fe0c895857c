// The phone map's scene scripts (the map view with its advert calls, the phone), registered by the
// names scene files use.
#pragma once

namespace hf {

class ClassRegistry;

void registerMapScripts(ClassRegistry& registry);

} // namespace hf
