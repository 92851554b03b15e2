/*
 * Adds tinted, shifted copies of a graphic's mesh behind it, one for a shadow and four for an
 * outline. New vertices go at the end, so existing indices stay valid, while new triangles go at
 * the front, since drawing follows index order.
 */
#include "engine/ui/mesh_effects.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Shadow::OnEnable() {
    if (auto* g = gameObject()->GetComponent<Graphic>()) g->InvalidateMeshModifiers();
}

void Shadow::AddCopy(UiMesh& mesh, int vertexCount, int indexCount, Vec2 offset) const {
    int base = int(mesh.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        // Copied by value because push_back may move the vertex storage.
        Vertex v = mesh.vertices[i];
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= v.color.a;
        v.pos += offset;
        v.color = c;
        mesh.vertices.push_back(v);
    }
    // The copy's triangles go first so it is drawn behind everything already there.
    size_t old = mesh.indices.size();
    mesh.indices.resize(old + size_t(indexCount));
    std::copy_backward(mesh.indices.begin(), mesh.indices.begin() + long(old), mesh.indices.end());
    // For a quad with 4 vertices and 6 indices, the originals now sit at 6 to 11, and slots 0 to 5
    // receive them plus 4.
    for (int i = 0; i < indexCount; ++i) mesh.indices[i] = mesh.indices[size_t(indexCount) + i] + base;
}

void Shadow::ModifyMesh(const Graphic&, UiMesh& mesh) {
    AddCopy(mesh, int(mesh.vertices.size()), int(mesh.indices.size()), effectDistance);
}

void Outline::ModifyMesh(const Graphic&, UiMesh& mesh) {
    int nv = int(mesh.vertices.size()), ni = int(mesh.indices.size());
    Vec2 d = effectDistance;
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    // Each copy is of the original geometry, which stays the last ni indices.
    for (Vec2 o : offsets) {
        // AddCopy reads the leading indices, which belong to a copy after the first round, so this
        // loop reads from the end instead. A quad ends with 20 vertices and 30 indices.
        int base = int(mesh.vertices.size());
        for (int i = 0; i < nv; ++i) {
            Vertex v = mesh.vertices[i];
            Color c = effectColor;
            if (useGraphicAlpha) c.a *= v.color.a;
            v.pos += o;
            v.color = c;
            mesh.vertices.push_back(v);
        }
        size_t old = mesh.indices.size();
        mesh.indices.resize(old + size_t(ni));
        std::copy_backward(mesh.indices.begin(), mesh.indices.begin() + long(old), mesh.indices.end());
        size_t src = mesh.indices.size() - size_t(ni);  // the original triangles, at the end
        for (int i = 0; i < ni; ++i) mesh.indices[i] = mesh.indices[src + size_t(i)] + base;
    }
}

}  // namespace engine::ui
