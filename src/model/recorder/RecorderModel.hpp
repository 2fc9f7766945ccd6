#pragma once

#include <QObject>
#include <kestrova/recorder.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One sound recorder on the SDK thread.
class RecorderModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit RecorderModel(const std::shared_ptr<kestrova::Recorder> &recorder);
	~RecorderModel() override;

	std::shared_ptr<kestrova::Recorder> getRecorder() const {
		return mRecorder;
	}

private:
	std::shared_ptr<kestrova::Recorder> mRecorder;
	DECLARE_ABSTRACT_OBJECT
};
