#pragma once
// ShaderSources: the bodies of every shader, written once for GLSL 3.30 core and GLSL ES 3.00
// (GlProgram prepends the #version header of the context's dialect).
namespace platform {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

struct ShaderSources {
    // Batched meshes, lit by one directional light and ambient (or flat when unlit).
    static ShaderSource Lit();
    // Batched meshes drawn as view-space normals, alpha marking the outlined ones.
    static ShaderSource Normals();
    // The same two for moving meshes, kept in their own space and placed by the per-object table
    // (MovingGeometry).
    static ShaderSource MovingLit();
    static ShaderSource MovingNormals();
    // Soft round shadows on the ground.
    static ShaderSource BlobShadow();
    // Dark edges from a normals and depth texture, over a full-screen triangle.
    static ShaderSource Outline();
    // A colour and depth texture drawn into the viewport pixel for pixel, over a full-screen
    // triangle.
    static ShaderSource Copy();
    // The frame's colour texture into the window pixel for pixel, over a full-screen triangle.
    static ShaderSource Present();
    // Nothing but the full-screen triangle's depth, the nearest (for pixels nothing must be drawn
    // over).
    static ShaderSource Cover();
    // Interface quads: sprites and glyphs, and with the other one extra texture too.
    static ShaderSource Interface();
    static ShaderSource InterfaceWithExtra();
};

}  // namespace platform
