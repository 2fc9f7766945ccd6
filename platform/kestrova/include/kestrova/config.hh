// Layered INI-style configuration: a writable file over an optional read-only factory file.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class Config : public std::enable_shared_from_this<Config> {
public:
	class Private;

	// Values written but not yet synced are kept in memory; sync() writes the file atomically.
	~Config();

	int getInt(const std::string &section, const std::string &key, int defaultValue) const;
	int64_t getInt64(const std::string &section, const std::string &key, int64_t defaultValue) const;
	float getFloat(const std::string &section, const std::string &key, float defaultValue) const;
	bool getBool(const std::string &section, const std::string &key, bool defaultValue) const;
	std::string getString(const std::string &section, const std::string &key, const std::string &defaultValue) const;
	std::list<std::string> getStringList(const std::string &section,
	                                     const std::string &key,
	                                     const std::list<std::string> &defaultValue) const;

	void setInt(const std::string &section, const std::string &key, int value);
	void setInt64(const std::string &section, const std::string &key, int64_t value);
	void setFloat(const std::string &section, const std::string &key, float value);
	void setBool(const std::string &section, const std::string &key, bool value);
	void setString(const std::string &section, const std::string &key, const std::string &value);
	void setStringList(const std::string &section, const std::string &key, const std::list<std::string> &value);

	// 1 when the key exists in either layer.
	int hasEntry(const std::string &section, const std::string &key) const;
	bool hasSection(const std::string &section) const;
	std::list<std::string> getSectionsNamesList() const;
	std::list<std::string> getKeysNamesList(const std::string &section) const;

	// Removes from the writable layer only: a factory value shows through again.
	void cleanEntry(const std::string &section, const std::string &key);
	void cleanSection(const std::string &section);

	// Writes pending changes. 0 on success, -1 when the file could not be written (the old file stays intact and
	// the changes stay pending). The core's iterations write pending changes too, less often while writes fail.
	int sync();
	bool isDirty() const;
	// A file that exists but could not be read (permissions, a folder in its place, an I/O error) is never written
	// over: the configuration runs on its defaults and what is set in memory.
	bool isReadOnly() const;
	// Why the file is not written (read-only, or why the last write failed); empty once a write succeeded.
	std::string getWriteError() const;

	const std::string &getPath() const;
	const std::string &getFactoryPath() const;
	// The writable layer as it would be written to disk.
	std::string dump() const;

	// Merges a document of the XML form (<config><section name="..."><entry name="..." overwrite="true">value
	// </entry></section></config>) into the writable layer. An entry whose overwrite is not "true" is written
	// only where the key has no value yet. The document is read whole first: a malformed one changes nothing.
	// An entry whose section or key name could not be stored as it is (one that would read back as something else,
	// such as a key starting with "[") refuses the whole document. Returns an empty text on success, else what
	// went wrong, naming the entry.
	std::string loadFromXmlFile(const std::string &path);
	std::string loadFromXmlString(const std::string &text);

private:
	friend class Factory;
	friend class Core;
	explicit Config(std::unique_ptr<Private> d);
	std::unique_ptr<Private> d;
};

} // namespace kestrova
