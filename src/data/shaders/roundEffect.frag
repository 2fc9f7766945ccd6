#version 440
// A picture with rounded corners and a soft grey rim: the camera tiles of the call views.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

// width and height are the ShaderEffect item's own, in pixels.
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float width;
    float height;
    float radius;
    float edgeSoftness;
    float shadowSoftness;
};

layout(binding = 1) uniform sampler2D src;

// Signed distance from p to a rectangle of half-size halfSize whose corners have radius r.
float roundedBoxDistance(vec2 p, vec2 halfSize, float r)
{
    return length(max(abs(p) - halfSize + r, 0.0)) - r;
}

void main()
{
    vec2 size = vec2(width, height);
    vec2 p = (qt_TexCoord0 - 0.5) * size;

    // One pixel inside the edge, so the rim has room to show.
    float inner = roundedBoxDistance(p, size / 2.0 - 1.0, radius);
    float a = max(1.0 - smoothstep(-edgeSoftness, 2.0 * edgeSoftness, inner), 0.0);
    vec4 picture = vec4(texture(src, qt_TexCoord0).rgb * a, a * a);

    float outer = roundedBoxDistance(p, size / 2.0, radius);
    float s = 1.0 - smoothstep(-1.0, shadowSoftness, outer);

    fragColor = mix(picture, vec4(0.4, 0.4, 0.4, 1.0), s - a) * qt_Opacity;
}
