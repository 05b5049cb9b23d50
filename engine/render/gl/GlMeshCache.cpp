/*
 * Keeps a vertex array with its vertex and index buffers for each mesh id, filled on first use and
 * again when the mesh's version changes. Get stamps an entry with the frame counter that EndFrame
 * advances, and EndFrame frees entries whose stamp is too old. Freeing calls OpenGL, so the cache
 * must be destroyed while its context is current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstddef>

#include "engine/render/gl/GlInstanceBuffer.h"

namespace eng {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Free(entry);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh) {
    Entry& entry = entries_[mesh.id()];
    if (!entry.vao || entry.version != mesh.version()) Upload(mesh, entry);
    entry.lastUsed = frame_;
    return entry;
}

void GlMeshCache::EndFrame(long maxIdleFrames) {
    ++frame_;
    // Sweeps on every 60th call only, so an entry can outlive its limit for a while. With a limit
    // of 100, a mesh last used at frame 10 survives the sweep at 60 and goes at 120.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
    }
    // Bound before the buffers because the index buffer binding and the attribute layout are
    // stored in the vertex array.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    // Only enables the instance attributes; GlInstanceBuffer::PointAt has to give them their
    // addresses before a draw.
    GlInstanceBuffer::EnableAttributes();
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh.indices().size());
    entry.version = mesh.version();
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ebo);
    glDeleteVertexArrays(1, &entry.vao);
    entry = {};
}

}  // namespace eng
