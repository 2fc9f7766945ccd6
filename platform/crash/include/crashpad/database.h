// The crash database: a folder that holds the reports and the upload choice.
//
// Layout:  <database>/reports/   one text file per crash (see client.h)
//          <database>/settings   "uploads_enabled=0|1"
// Nothing is ever uploaded: the flag only records what the user allowed.
#pragma once

#include <memory>

#include "crashpad/file_path.h"

namespace crashpad {

class Settings {
public:
	explicit Settings(const base::FilePath &file);

	// Both return false when the settings file cannot be read or written; the stored value is then unchanged.
	bool SetUploadsEnabled(bool enabled);
	bool GetUploadsEnabled(bool *enabled) const;

private:
	base::FilePath mFile;
};

class CrashReportDatabase {
public:
	// Opens the database in path, making the folder, its reports folder and the settings file (uploads off)
	// when missing. Null when that cannot be done.
	static std::unique_ptr<CrashReportDatabase> Initialize(const base::FilePath &path);

	// Owned by the database.
	Settings *GetSettings();

	const base::FilePath &path() const {
		return mPath;
	}

private:
	explicit CrashReportDatabase(const base::FilePath &path);
	base::FilePath mPath;
	Settings mSettings;
};

} // namespace crashpad
