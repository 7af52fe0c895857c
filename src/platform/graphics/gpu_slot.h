// GpuSlot: where a graphics device keeps its own side of a scene-side resource (the framebuffer of
// a render texture, the vertex buffers of a mesh). The scene side never looks inside; the device
// puts a GpuResource of its own kind in and finds it again on the next frame.
//
// A device's resource must stay safe to destroy after the device is gone (a texture owned by a
// script can outlive the renderer, or die first): it shares a life token with its device and
// only hands its names back while the device is alive.
#pragma once

#include <memory>

namespace hf {

class GpuResource {
public:
    virtual ~GpuResource() = default;
};

class GpuSlot {
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) = delete;
    GpuSlot& operator=(const GpuSlot&) = delete;

    GpuResource* get() const { return resource_.get(); }
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(resource_.get());
    }
    void reset(std::unique_ptr<GpuResource> resource = nullptr) { resource_ = std::move(resource); }

private:
    std::unique_ptr<GpuResource> resource_;
};

} // namespace hf
