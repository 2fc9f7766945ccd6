#version 440
// One direction of the project's MultiEffect shadow: a nine-tap Gaussian of the source's alpha along dirstep (one
// texel). The first pass keeps the alpha alone (white); the second, with shadowColor set, draws it in that colour.
// The shadow is blurred on a scaled-down copy of its source, so that nine taps cover any radius.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 dirstep;
    float deviation; // in texels
    vec4 shadowColor; // premultiplied; transparent on the first pass
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    float alpha = 0.0;
    float total = 0.0;
    float twoSigma2 = max(2.0 * deviation * deviation, 0.0001);
    for (int i = -4; i <= 4; ++i) {
        float weight = exp(-float(i * i) / twoSigma2);
        alpha += weight * texture(source, qt_TexCoord0 + float(i) * dirstep).a;
        total += weight;
    }
    alpha /= total;
    fragColor = (shadowColor.a > 0.0 ? shadowColor * alpha : vec4(alpha)) * qt_Opacity;
}
