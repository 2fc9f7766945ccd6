// The font collection, embedded as one binary resource file in a read-only section of the image (so that Qt and
// FreeType read the fonts in place), registered before main.
#include <QResource>

asm(".pushsection .rodata.kvfonts,\"a\",@progbits\n"
    ".balign 16\n"
    ".type kv_font_resource, @object\n"
    "kv_font_resource:\n"
    ".incbin \"" KV_FONTS_RCC "\"\n"
    ".size kv_font_resource, . - kv_font_resource\n"
    ".popsection\n");

extern "C" const unsigned char kv_font_resource[];

namespace {
[[maybe_unused]] const bool registered = QResource::registerResource(kv_font_resource);
} // namespace
