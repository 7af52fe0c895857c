// MeshField: the `mesh` setting of a mesh renderer — one procedural primitive, built when the
// scene file is read:
//
//   {"box": [sx, sy, sz]}
//   {"plane": [width, depth]}
//   {"cylinder": {"radius": r, "height": h, "segments": n}}   (segments optional: 16)
//   {"cone": {"radius": r, "height": h, "segments": n}}       (segments optional: 16)
//   {"sphere": {"radius": r, "segments": n}}                  (segments optional: 16)
//   {"capsule": {"radius": r, "height": h, "segments": n}}    (segments optional: 16)
//   {"terrain": {"size": [width, depth], "rows": [[h, ...], ...]}}
//
// with, beside the shape, optionally "color": [r, g, b, a] for every vertex, "faceColors":
// [six colours] for a box's faces (+X, -X, +Y, -Y, +Z, -Z), and "center": [x, y, z] to move the
// shape off the origin. null is no mesh. The dump shows the settings back (a terrain as its size
// and counts of rows and columns).
#pragma once

#include "platform/core/reflection.h"
#include "platform/graphics/mesh.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace hf {

class MeshField final : public CustomField {
public:
    const Mesh* get() const { return mesh_.get(); }
    const std::shared_ptr<const Mesh>& shared() const { return mesh_; }
    explicit operator bool() const { return mesh_ != nullptr; }
    // A mesh made in code; `description` is what the dump shows for it.
    void reset(std::shared_ptr<const Mesh> mesh = nullptr, nlohmann::json description = nullptr);

    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override { return description_; }

private:
    std::shared_ptr<const Mesh> mesh_;
    nlohmann::json description_;
};

// Builds the mesh that a `mesh` setting describes; null with "path: reason" lines in `errors`
// when it is malformed. `description` receives what the dump shows.
std::unique_ptr<Mesh> meshFromJson(const nlohmann::json& value,
                                   const std::string& path,
                                   std::vector<std::string>& errors,
                                   nlohmann::json* description = nullptr);

} // namespace hf
