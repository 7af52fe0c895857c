/*
 * Keeps built navigation meshes on disk so that a load with the same inputs need not build them
 * again. The build key hashes what a mesh is made from, and the writer stores it in a fixed header
 * in front of the mesh bytes. The reader takes a file only when the key, the length and a hash of
 * the bytes agree, and otherwise puts the reason in `why`. Files are found by scene name, so a
 * changed scene replaces its old mesh.
 */
#include "platform/nav/detail/nav_cache.h"

#include <DetourNavMesh.h>

#include "platform/files/read_file.h"
#include "platform/files/write_file.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace hf {

namespace {

constexpr std::array<char, 8> kMagic{'H', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raised whenever the builder makes different meshes from the same inputs.
constexpr std::uint32_t kBuilderRevision = 2;
constexpr std::string_view kCacheExtension = ".navmesh";
// Far past the mesh of the largest level the builder accepts.
constexpr std::size_t kMaxCacheFileBytes = std::size_t{256} << 20;

// Goes to disk as the structure's raw bytes, in the machine's own byte order. `reserved` fills the
// four bytes that aligning `key` would otherwise leave as padding, so the fields come to 8 + 4 + 4
// + 8 + 8 + 8 = 40 bytes.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t revision;
    std::uint32_t reserved;
    std::uint64_t key;
    std::uint64_t dataSize;
    std::uint64_t dataHash;
};
static_assert(sizeof(Header) == 40);

class Fnv1a {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    // Hashes the object's own bytes, so T must have no padding and no pointers: either could give
    // equal inputs different keys.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t hashOf(const std::vector<unsigned char>& data) {
    Fnv1a h;
    h.bytes(data.data(), data.size());
    return h.hash();
}

// "farm/night 2" becomes "farm_night_2", so separators in a scene name make no subfolders. Names
// that differ only in replaced characters share one file; the key in the header tells their meshes
// apart.
std::string safeName(std::string_view scene) {
    std::string name;
    for (char c : scene)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return name.empty() ? "scene" : name;
}

} // namespace

std::uint64_t navBuildKey(const NavGeometry& geometry, const NavBuildSettings& settings) {
    Fnv1a h;
    h.value(kBuilderRevision);
    h.value(DT_NAVMESH_MAGIC);
    h.value(DT_NAVMESH_VERSION);
    h.value(sizeof(dtMeshHeader));
    h.value(sizeof(dtPoly));
    h.value(sizeof(dtBVNode));
    h.value(settings);
    // Array lengths go in ahead of the contents. Without them, values could move from the end of
    // one array to the start of the next and leave the hash unchanged.
    h.value(geometry.vertices.size());
    h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.value(geometry.triangles.size());
    h.bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    // A door's region is marked in the tile: moved, added or gone, it is another mesh.
    h.value(geometry.doors.size());
    for (const NavDoorVolume& door : geometry.doors) {
        h.bytes(door.corners.data(), door.corners.size() * sizeof(float));
        h.value(door.bottom);
        h.value(door.top);
    }
    return h.hash();
}

std::filesystem::path navCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative path counts as unset, here and for HOME below; with neither variable usable the
    // result is an empty path.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "hollowfield";
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "hollowfield";
    return {};
}

std::filesystem::path navCacheFile(const std::filesystem::path& folder, std::string_view scene) {
    return folder / (safeName(scene) + std::string(kCacheExtension));
}

std::optional<std::vector<unsigned char>>
readNavCache(const std::filesystem::path& file, std::uint64_t key, std::string& why) {
    const files::ReadResult read = files::readRegularFile(file, kMaxCacheFileBytes);
    if (!read.ok()) {
        why = read.missing ? "no cached mesh" : "the cached mesh " + read.problem;
        return std::nullopt;
    }
    const std::string& bytes = read.text;
    Header header{};
    if (bytes.size() < sizeof header) {
        why = "not a navigation mesh file";
        return std::nullopt;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != kMagic) {
        why = "not a navigation mesh file";
        return std::nullopt;
    }
    if (header.revision != kBuilderRevision || header.key != key) {
        why = "made from other geometry or settings";
        return std::nullopt;
    }
    // The size test above keeps this subtraction from wrapping. A file of 1040 bytes must state
    // 1000 bytes of mesh.
    if (header.dataSize != bytes.size() - sizeof header) {
        why = "cut short or padded";
        return std::nullopt;
    }
    std::vector<unsigned char> data(bytes.begin() + sizeof header, bytes.end());
    if (hashOf(data) != header.dataHash) {
        why = "damaged";
        return std::nullopt;
    }
    return data;
}

bool writeNavCache(const std::filesystem::path& file,
                   std::uint64_t key,
                   const std::vector<unsigned char>& data,
                   std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot make " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // What a game killed between its write and its rename left behind.
    files::removeStaleTemporaries(file.parent_path(), kCacheExtension);
    Header header{kMagic, kBuilderRevision, 0, key, data.size(), hashOf(data)};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    // The text that comes back is the problem, so empty means written.
    why = files::writeFileAtomically(file, bytes);
    return why.empty();
}

} // namespace hf
