#pragma once
// What every fuzz target stops on, beside the sanitizers: a property of the code that did not hold.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char *what, const QByteArray &detail) {
	std::fprintf(stderr, "%s: %s\n", what, detail.constData());
	std::abort();
}

[[noreturn]] inline void fail(const char *what, const QString &detail) {
	fail(what, detail.toUtf8());
}

// UTF-8 when the mode's low bit is clear, else raw UTF-16 (lone surrogates included).
inline QString text(const uint8_t *data, size_t size, bool utf16) {
	return utf16 ? QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))
	             : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
