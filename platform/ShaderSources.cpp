#include "platform/ShaderSources.h"

#include <string>

namespace platform {

namespace {

// The scene's two passes shade per vertex and hand the fragments one value each: the software
// renderer keeps every interpolated value of every triangle on screen until the frame is drawn.
// The sun and sky light of both lit shaders: a surface's colour, lit by its normal where its flag
// says it is shaded.
const char* kLighting = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec4 lit(vec3 normal, vec4 color, float shaded) {
    float diffuse = max(dot(normalize(normal), -uLightDir), 0.0);
    vec3 litColor = color.rgb * (uAmbient + uLightColor * diffuse);
    return vec4(mix(color.rgb, litColor, shaded), color.a);
}
)";

const char* kLitMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFlags;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = lit(aNormal, aColor, aFlags.x);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The view-space normal, and in w whether the surface is outlined.
const char* kNormalsVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aFlags;
uniform mat4 uViewProj;
uniform mat3 uViewRotation;
out vec4 vNormal;
void main() {
    vNormal = vec4(uViewRotation * normalize(aNormal), aFlags.y);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kNormalsFragment = R"(
in vec4 vNormal;
out vec4 fragColor;
void main() {
    fragColor = vec4(normalize(vNormal.xyz) * 0.5 + 0.5, vNormal.w);
}
)";

// A moving mesh's vertex placed by its object's texels: world matrix rows, normal matrix rows,
// colour, flags. Its colour is rounded to bytes as batched vertices keep theirs. The moving
// shaders' main() follows it.
const char* kPlaceObject = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aObject;
uniform highp sampler2D uObjects;
vec3 worldPosition;
vec3 worldNormal;
vec4 objectColor;
vec4 objectFlags;
void placeObject() {
    int slot = int(aObject + 0.5);
    ivec2 at = ivec2((slot % 128) * 8, slot / 128);
    vec4 p = vec4(aPosition, 1.0);
    worldPosition = vec3(dot(texelFetch(uObjects, at, 0), p),
                         dot(texelFetch(uObjects, at + ivec2(1, 0), 0), p),
                         dot(texelFetch(uObjects, at + ivec2(2, 0), 0), p));
    worldNormal = vec3(dot(texelFetch(uObjects, at + ivec2(3, 0), 0).xyz, aNormal),
                       dot(texelFetch(uObjects, at + ivec2(4, 0), 0).xyz, aNormal),
                       dot(texelFetch(uObjects, at + ivec2(5, 0), 0).xyz, aNormal));
    vec4 c = clamp(aColor * texelFetch(uObjects, at + ivec2(6, 0), 0), 0.0, 1.0);
    objectColor = floor(c * 255.0 + 0.5) / 255.0;
    objectFlags = texelFetch(uObjects, at + ivec2(7, 0), 0);
}
)";

const char* kMovingLitMain = R"(
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    placeObject();
    vColor = lit(worldNormal, objectColor, objectFlags.x);
    gl_Position = uViewProj * vec4(worldPosition, 1.0);
}
)";

const char* kMovingNormalsMain = R"(
uniform mat4 uViewProj;
uniform mat3 uViewRotation;
out vec4 vNormal;
void main() {
    placeObject();
    vNormal = vec4(uViewRotation * normalize(worldNormal), objectFlags.y);
    gl_Position = uViewProj * vec4(worldPosition, 1.0);
}
)";

const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kShadowFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv);
    float a = vColor.a * (1.0 - smoothstep(0.5, 1.0, d));  // a solid core, then soft
    fragColor = vec4(vColor.rgb, a);
}
)";

// A triangle that covers the viewport, from the vertex index alone, at the nearest depth.
const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, -1.0, 1.0);
}
)";

const char* kOutlineFragment = R"(
in vec2 vUv;
uniform sampler2D uNormals;
uniform sampler2D uDepth;
uniform vec2 uStep;
uniform vec4 uColor;
uniform vec2 uNearFar;
uniform float uOrthographic;
uniform vec2 uSensitivity;
out vec4 fragColor;
float eyeDepth(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    float n = uNearFar.x, f = uNearFar.y;
    float perspective = 2.0 * n * f / ((f + n) - z * (f - n));
    float ortho = 0.5 * (z * (f - n) + (f + n));
    return mix(perspective, ortho, uOrthographic);
}
void main() {
    vec4 c = texture(uNormals, vUv);
    float dc = eyeDepth(vUv);
    vec2 offsets[4] = vec2[4](vec2(uStep.x, 0.0), vec2(-uStep.x, 0.0),
                              vec2(0.0, uStep.y), vec2(0.0, -uStep.y));
    float edge = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec4 s = texture(uNormals, vUv + offsets[i]);
        float ds = eyeDepth(vUv + offsets[i]);
        float crease = 1.0 - dot(c.rgb * 2.0 - 1.0, s.rgb * 2.0 - 1.0);
        float normalEdge = smoothstep(0.25, 0.6, crease) * uSensitivity.y;
        float jump = abs(ds - dc) / max(min(ds, dc), 1e-4);
        float depthEdge = smoothstep(0.02, 0.06, jump) * uSensitivity.x;
        // An edge belongs to the nearer surface: only outlined materials get one.
        float nearerMask = ds < dc ? s.a : c.a;
        edge = max(edge, clamp(max(normalEdge, depthEdge), 0.0, 1.0) * nearerMask);
    }
    fragColor = vec4(uColor.rgb, uColor.a * edge);
}
)";

// The pixels and depths of a kept picture, one for one (a blit would leave the scissor to the
// driver and change framebuffers).
const char* kCopyFragment = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform ivec2 uOffset;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOffset;
    fragColor = texelFetch(uColor, p, 0);
    gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

// The frame's pixels, one for one, into the window (a blit per rectangle would have the driver
// change framebuffers for each).
const char* kPresentFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

const char* kInterfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vTexture;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTexture = aParams.x;
    gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Sprites and glyphs, and with WITH_EXTRA an extra texture: only the draws that show one name it
// (a fragment shader here samples every texture it names, whichever it keeps).
const char* kInterfaceFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vTexture;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
#ifdef WITH_EXTRA
uniform sampler2D uExtra;
#endif
out vec4 fragColor;
void main() {
    vec4 t;
    if (vTexture < 0.5) t = texture(uSprites, vUv);
#ifdef WITH_EXTRA
    else if (vTexture > 1.5) t = texture(uExtra, vUv);
#endif
    else t = vec4(1.0, 1.0, 1.0, texture(uGlyphs, vUv).r);
    fragColor = t * vColor;
}
)";

const char* kCoverFragment = R"(
void main() {}
)";

}  // namespace

ShaderSource ShaderSources::Lit() {
    static const std::string vertex = std::string(kLighting) + kLitMain;
    return {"lit", vertex.c_str(), kLitFragment};
}
ShaderSource ShaderSources::Normals() {
    return {"normals", kNormalsVertex, kNormalsFragment};
}
ShaderSource ShaderSources::MovingLit() {
    static const std::string vertex = std::string(kPlaceObject) + kLighting + kMovingLitMain;
    return {"moving lit", vertex.c_str(), kLitFragment};
}
ShaderSource ShaderSources::MovingNormals() {
    static const std::string vertex = std::string(kPlaceObject) + kMovingNormalsMain;
    return {"moving normals", vertex.c_str(), kNormalsFragment};
}
ShaderSource ShaderSources::BlobShadow() {
    return {"blob shadow", kShadowVertex, kShadowFragment};
}
ShaderSource ShaderSources::Outline() {
    return {"outline", kFullScreenVertex, kOutlineFragment};
}
ShaderSource ShaderSources::Copy() {
    return {"copy", kFullScreenVertex, kCopyFragment};
}
ShaderSource ShaderSources::Present() {
    return {"present", kFullScreenVertex, kPresentFragment};
}
ShaderSource ShaderSources::Cover() {
    return {"cover", kFullScreenVertex, kCoverFragment};
}
ShaderSource ShaderSources::Interface() {
    return {"interface", kInterfaceVertex, kInterfaceFragment};
}
ShaderSource ShaderSources::InterfaceWithExtra() {
    static const std::string fragment = std::string("#define WITH_EXTRA\n") + kInterfaceFragment;
    return {"interface with extra", kInterfaceVertex, fragment.c_str()};
}

}  // namespace platform
