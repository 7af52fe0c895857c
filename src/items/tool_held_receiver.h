// ToolHeldReceiver: a world script that must know while a tool item is in the hand (the chain for
// the bolt cutters, the boards for the crowbar). The tool calls it on take and on drop through the
// object that the scene names, so the items never know the world's classes.
#pragma once

namespace hf {

class ToolHeldReceiver {
public:
    virtual ~ToolHeldReceiver() = default;
    virtual void setToolHeld(bool held) = 0;
};

} // namespace hf
