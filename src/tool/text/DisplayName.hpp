#pragma once

#include <QString>
#include <QStringView>
#include <string>

// A name that comes from outside (a contact, a directory's answer, a SIP display name, a subject, a file name)
// made fit to be shown: one line, without control characters, without the bidirectional controls that would
// reorder the text around it, and of a bounded length. Only what is shown is cleaned; stored data keeps what
// came. Pure functions: any thread.
namespace DisplayName {

// Characters (code points) shown at most, the ellipsis of a shortened name included: far more than a row or a
// header shows, and short enough that a list of thousands of names never lays out a long one.
inline constexpr qsizetype MaxLength = 256;

// Line and paragraph breaks and tabs become spaces; other control characters (C0, DEL, C1) and the embedding,
// override and isolate controls go; a name longer than MaxLength ends, at a character boundary, in "…". The
// same string (shared) when nothing changes.
QString clean(const QString &text);
// The same for a file's name, shortened before its suffix (".pdf"), which stays.
QString cleanFileName(const QString &name);
// The same as clean for UTF-8 from the SDK, reading no more of a long text than the shown part needs.
QString fromUtf8(const std::string &text);

} // namespace DisplayName
