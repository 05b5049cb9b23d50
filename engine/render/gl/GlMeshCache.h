#pragma once

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace eng {

// GPU copies of meshes, keyed by mesh id: uploaded on first use, again
// after a change, and freed once a mesh has gone unused for a while (a
// destroyed mesh is never drawn again, so its copy ages out).
class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        GLsizei indexCount = 0;
        std::uint32_t version = 0;
        long lastUsed = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Entry& Get(const Mesh& mesh);
    // Ends a frame: frees copies unused for `maxIdleFrames`.
    void EndFrame(long maxIdleFrames = 300);

private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries_;
    long frame_ = 0;
};

}  // namespace eng
