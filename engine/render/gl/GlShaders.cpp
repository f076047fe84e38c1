// Shader bodies written in the common subset of GLSL 3.30 core and GLSL ES 3.00.
// Mesh: instanced lit meshes with two-tone shading and the crate and tile patterns.
// Quad: every textured or shaped quad (UI, text, sprites, particles, shadows), premultiplied alpha out.
// Present and Resolve: one triangle over the viewport that copies the finished picture, or averages
// the samples of the multisampled one (desktop GL only), texel for texel. The renderer uses them
// instead of blits and textured quads, for which the software rasteriser compiles code of its own
// in every process (tens of milliseconds in the first frame); programs of ours come back from its
// shader cache.
#include "engine/render/gl/GlShaders.h"

namespace Engine::GlShaders {
namespace {

// The normal goes through the inverse transpose of the model's upper 3x3, which keeps it
// perpendicular to the surface under uneven scale; this needs a model without a zero scale on an
// axis. vHeight runs from 0 at the mesh's lowest y to 1 at its highest: with uMeshHeight (-0.5,
// 0.5), y = 0.25 gives 0.75. The 1e-4 floor keeps a flat mesh from dividing by zero. vUV is moved
// into the instance's texture rectangle while vFaceUV keeps the raw coordinates, so the crate and
// tile patterns don't shift with the texture region.
const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aPattern;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iShadow;
layout(location = 10) in vec4 iUVRect;

uniform mat4 uViewProjection;
uniform vec2 uMeshHeight;  // the mesh's lowest and highest y

out vec3 vNormal;
out vec2 vUV;
out vec2 vFaceUV;
out float vHeight;
flat out float vPattern;
flat out vec4 vColor;
flat out vec4 vShadow;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vFaceUV = aUV;
    vUV = mix(iUVRect.xy, iUVRect.zw, aUV);
    vHeight = clamp((aPosition.y - uMeshHeight.x) / max(uMeshHeight.y - uMeshHeight.x, 1e-4), 0.0, 1.0);
    vPattern = aPattern;
    vColor = iColor;
    vShadow = iShadow;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The wrap term carries light past the terminator: with uWrap 0.5 a side-on face gets 0.5 / 1.5 =
// 0.33 and darkness starts at a dot product of -0.5. Height then scales the tone, so the foot of a
// fully lit face has 0.62, which smoothstep turns into about 83% main colour. A shadow colour with
// alpha 0 is replaced by a darkened main colour. RoundBox is a signed distance, negative inside:
// the tile's centre is at -0.5 and its rim begins near -0.06. The inputs must match MeshVertex's
// outputs in name, type and flat qualifier, or the program won't link.
const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec2 vFaceUV;
in float vHeight;
flat in float vPattern;
flat in vec4 vColor;
flat in vec4 vShadow;

uniform vec3 uLightDirection;  // the way the light travels, unit length
uniform vec3 uLightColor;
uniform float uLightIntensity;
uniform vec3 uAmbient;
uniform float uWrap;
uniform vec3 uViewDirection;   // the camera's forward, unit length
uniform sampler2D uTexture;
uniform float uUseTexture;

out vec4 fragColor;

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = clamp((dot(n, toLight) + uWrap) / (1.0 + uWrap), 0.0, 1.0);

    // Two tones: faces turned from the light and the lower part take the shadow colour.
    float tone = smoothstep(0.12, 0.8, diffuse * mix(0.62, 1.0, vHeight));
    vec3 shadow = vShadow.a > 0.0 ? vShadow.rgb : vColor.rgb * vec3(0.64, 0.62, 0.8);
    vec3 base = mix(shadow, vColor.rgb, tone);

    int pattern = int(vPattern + 0.5);
    if (pattern == 1) {
        // Crate: a frame around the face and three boards inside it.
        vec2 uv = vFaceUV;
        float edge = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
        float frame = 1.0 - smoothstep(0.12, 0.14, edge);
        float board = fract(uv.y * 3.0);
        float seam = 1.0 - smoothstep(0.0, 0.06, min(board, 1.0 - board));
        float grain = 0.04 * sin(uv.x * 23.0 + floor(uv.y * 3.0) * 2.1);
        base *= mix(1.0 + grain - 0.25 * seam, 1.12, frame);
        base *= 1.0 - 0.22 * (1.0 - smoothstep(0.0, 0.025, abs(edge - 0.13)));
    } else if (pattern == 2) {
        // Tile: a slightly raised centre inside a crisp darker rim.
        float d = RoundBox(vFaceUV - 0.5, vec2(0.5), 0.18);
        base *= 1.0 + 0.04 * (1.0 - smoothstep(-0.3, -0.08, d));
        base *= mix(1.0, 0.88, smoothstep(-0.06, -0.045, d));
    }

    vec3 lit = base * (uAmbient + uLightColor * uLightIntensity * diffuse);
    vec3 toEye = -uViewDirection;
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.22;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.1;
    vec3 color = lit + (specular + rim) * uLightColor;
    float alpha = vColor.a;
    if (uUseTexture > 0.5) {
        vec4 t = texture(uTexture, vUV);
        color *= t.rgb;
        alpha *= t.a;
    }
    fragColor = vec4(color * alpha, alpha);
}
)";

// The flat outputs come from a single vertex of each triangle, so all the vertices of a quad must
// carry the same half size, params, fill, second colour and clip rectangle. Colour, UV and local
// position are interpolated, which lets the corner colours form a gradient. aLocal is measured
// from the quad's centre in the same units as aHalfSize, with y down, because the fragment stage
// divides one by the other for fills and compares them for rounded corners.
const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aParams;  // corner radius, softness, border width, mode
layout(location = 6) in vec4 aFill;    // method, amount, inverted, text outline (distance units)
layout(location = 7) in vec4 aColor2;  // border or outline colour, premultiplied
layout(location = 8) in vec4 aClip;    // window pixels (GL, y up): x0, y0, x1, y1

uniform mat4 uMatrix;

out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vParams;
flat out vec4 vFill;
flat out vec4 vColor2;
flat out vec4 vClip;

void main() {
    vUV = aUV;
    vClip = aClip;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vParams = aParams;
    vFill = aFill;
    vColor2 = aColor2;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Text returns early, so corners, borders and fills don't affect glyphs; its ramp is about one
// screen pixel wide, and the 0.004 floor keeps the smoothstep edges apart under strong
// magnification. Softness 0 skips both rounding and border. Otherwise coverage is one half at
// distance 0, and the border lies inside the edge: softness 1 and border 2 give full border colour
// from d = -1.5 outwards. Fills fade over a pixel: on a quad 100 pixels wide, amount 0.25 is full
// at 0.245 and gone at 0.255. Colours are premultiplied, so coverage scales all four channels.
const char* QuadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vParams;
flat in vec4 vFill;
flat in vec4 vColor2;
flat in vec4 vClip;

uniform sampler2D uAtlas;        // mode 1: the icon atlas
uniform sampler2D uFontRegular;  // mode 2
uniform sampler2D uFontBold;     // mode 3
uniform sampler2D uCustom;       // mode 4: a texture of the game's
uniform vec2 uFontRegularSize;
uniform vec2 uFontBoldSize;
uniform float uSdfPerTexel;

out vec4 fragColor;

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    // Clip rectangles are tested here rather than with glScissor: llvmpipe with 4x MSAA lets a
    // scissored edge bleed half a pixel, while this test is exact on every driver.
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w) discard;
    // Derivatives are taken here, outside the branches, and passed to textureGrad.
    vec2 dx = dFdx(vUV);
    vec2 dy = dFdy(vUV);
    vec2 ldx = dFdx(vLocal);
    vec2 ldy = dFdy(vLocal);
    int mode = int(vParams.w + 0.5);

    if (mode == 2 || mode == 3) {
        vec2 size = mode == 2 ? uFontRegularSize : uFontBoldSize;
        float dist = mode == 2 ? textureGrad(uFontRegular, vUV, dx, dy).r : textureGrad(uFontBold, vUV, dx, dy).r;
        float texelsPerPixel = 0.5 * (length(dx * size) + length(dy * size));
        float w = max(0.5 * texelsPerPixel * uSdfPerTexel, 0.004);
        float body = smoothstep(0.5 - w, 0.5 + w, dist);
        vec4 c = vColor * body;
        if (vFill.w > 0.0) {
            float edge = 0.5 - vFill.w;
            float outline = smoothstep(edge - w, edge + w, dist);
            c = mix(vColor2 * outline, vColor, body);
        }
        fragColor = c;
        return;
    }

    vec4 c = vColor;
    if (mode == 1) c *= textureGrad(uAtlas, vUV, dx, dy);
    if (mode == 4) c *= textureGrad(uCustom, vUV, dx, dy);

    float softness = vParams.y;
    if (softness > 0.0) {
        float radius = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
        float d = RoundBox(vLocal, vHalfSize, radius);
        float border = vParams.z;
        if (border > 0.0) c = mix(c, vColor2, clamp(0.5 + (d + border) / softness, 0.0, 1.0));
        c *= clamp(0.5 - d / softness, 0.0, 1.0);
    }

    int method = int(vFill.x + 0.5);
    if (method > 0) {
        vec2 p = (vLocal / vHalfSize) * 0.5 + 0.5;  // 0..1, y down
        float pixel = 1.0;
        float along = 0.0;
        if (method == 1) {
            along = vFill.z > 0.5 ? 1.0 - p.x : p.x;
            pixel = max(length(vec2(ldx.x, ldy.x)) / (2.0 * vHalfSize.x), 1e-5);
        } else if (method == 2) {
            along = vFill.z > 0.5 ? p.y : 1.0 - p.y;
            pixel = max(length(vec2(ldx.y, ldy.y)) / (2.0 * vHalfSize.y), 1e-5);
        } else {
            float angle = atan(vLocal.x, -vLocal.y) / 6.28318530718;  // clockwise from the top
            along = fract(vFill.z > 0.5 ? -angle : angle);
            pixel = max(length(ldx) / (6.28318530718 * max(length(vLocal), 1.0)), 1e-5);
        }
        c *= clamp((vFill.y - along) / pixel + 0.5, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// (-1,-1), (3,-1), (-1,3): the one triangle that covers the viewport.
const char* FrameVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Truncating gl_FragCoord turns a pixel centre such as 10.5 into texel 10, so no filtering takes
// part. The coordinates count from the target's corner, not the viewport's: the viewport must
// start at (0, 0) and the picture must be at least as large, since a fetch outside it is
// undefined.
const char* PresentFragment = R"(
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
)";

// The mean of the samples, summed in order and scaled once, as the driver's own resolve does.
const char* ResolveFragment = R"(
uniform sampler2DMS uPicture;
uniform int uSampleCount;
out vec4 fragColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSampleCount; ++i) sum += texelFetch(uPicture, texel, i);
    fragColor = sum * (1.0 / float(uSampleCount));
}
)";

// Present and Resolve share FrameVertex, which builds its corners from gl_VertexID and reads no
// attributes, so they are drawn as three vertices without any vertex data.
const char* Body(Program program, Stage stage) {
    const bool vertex = stage == Stage::Vertex;
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added program that has no body here.
    switch (program) {
        case Program::Mesh:
            return vertex ? MeshVertex : MeshFragment;
        case Program::Quad:
            return vertex ? QuadVertex : QuadFragment;
        case Program::Present:
            return vertex ? FrameVertex : PresentFragment;
        case Program::Resolve:
            return vertex ? FrameVertex : ResolveFragment;
    }
    // Only a value outside the listed programs gets here; the return gives every path a result.
    return "";
}

}  // namespace

// Ask this before Source, which doesn't check: for Resolve on GLES30 it would hand back a body
// using sampler2DMS, a type GLSL ES 3.00 doesn't have.
bool Available(ShaderTarget target, Program program) {
    return program != Program::Resolve || target == ShaderTarget::DesktopGL33;
}

std::string Source(ShaderTarget target, Program program, Stage stage) {
    // The version directive has to come before everything but blanks and comments, so the header
    // goes first and the body is appended. GLSL ES gives fragment shaders no default float
    // precision, and without the precision line their float declarations wouldn't compile. Both ES
    // stages get the same highp defaults, so uniforms they share agree in precision.
    std::string source = target == ShaderTarget::DesktopGL33
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return source + Body(program, stage);
}

}  // namespace Engine::GlShaders

namespace Engine {

// Every API other than GLES30 falls through to the desktop target, so a new GraphicsApi value that
// speaks ES must be added here.
ShaderTarget ShaderTargetFor(GraphicsApi api) {
    return api == GraphicsApi::GLES30 ? ShaderTarget::GLES30 : ShaderTarget::DesktopGL33;
}

}  // namespace Engine
