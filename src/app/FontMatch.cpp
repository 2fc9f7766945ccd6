// Qt asks fontconfig for the rendering settings of every font engine it makes (one face at one pixel size), on the
// UI thread as text is laid out and on the render thread for its glyph caches, with the engine's own file and index
// in the pattern. fontconfig then scores every installed font against it: ~2 ms a call with two thousand fonts
// installed, about twenty calls before the first frame. The font it chooses is the one of that file and index: found
// here directly and prepared for the pattern as fontconfig prepares its choice. Any other request, or a file and
// index that more than one font has, goes to fontconfig's own matching.
#include <cstring>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <initializer_list>

namespace {

FcPattern *fontOfFile(FcConfig *config, FcPattern *pattern) {
	FcChar8 *file = nullptr;
	int index = 0;
	if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
	    FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch)
		return nullptr;
	FcPattern *found = nullptr;
	for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
		const FcFontSet *set = FcConfigGetFonts(config, name);
		for (int i = 0; set && i < set->nfont; ++i) {
			FcChar8 *fontFile = nullptr;
			int fontIndex = 0;
			if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &fontFile) != FcResultMatch ||
			    std::strcmp(reinterpret_cast<const char *>(fontFile), reinterpret_cast<const char *>(file)) != 0 ||
			    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &fontIndex) != FcResultMatch || fontIndex != index)
				continue;
			if (found) return nullptr;
			found = set->fonts[i];
		}
	}
	return found ? FcFontRenderPrepare(config, pattern, found) : nullptr;
}

} // namespace

// Takes the place of fontconfig's function for the whole process (the program exports it, see src/CMakeLists.txt).
extern "C" FcPattern *FcFontMatch(FcConfig *config, FcPattern *pattern, FcResult *result) {
	using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
	static const auto fontconfigMatch = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
	if (FcPattern *prepared = fontOfFile(config, pattern)) {
		if (result) *result = FcResultMatch;
		return prepared;
	}
	if (fontconfigMatch) return fontconfigMatch(config, pattern, result);
	if (result) *result = FcResultNoMatch;
	return nullptr;
}
