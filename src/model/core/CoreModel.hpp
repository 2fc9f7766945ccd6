#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <kestrova/core.hh>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

// The single owner of the SDK core. Lives on the SDK thread, iterates the core every 20 ms and
// re-emits the core's callbacks as signals.
class LoggerModel;

class CoreModel : public Listener<kestrova::Core, kestrova::CoreListener>,
                  public kestrova::CoreListener,
                  public AbstractObject {
	Q_OBJECT
public:
	CoreModel(const QString &configPath, QThread *parent);
	~CoreModel() override;

	static std::shared_ptr<CoreModel> create(const QString &configPath, QThread *parent);
	static std::shared_ptr<CoreModel> instance();

	std::shared_ptr<kestrova::Core> getCore();
	std::shared_ptr<LoggerModel> getLogger();
	bool isStarted() const;

	void start();
	static void applyFactoryPaths();

	void onGlobalStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                          kestrova::GlobalState state,
	                          const std::string &message) override;

signals:
	void globalStateChanged(const std::shared_ptr<kestrova::Core> &core,
	                        kestrova::GlobalState state,
	                        const std::string &message);

private:
	void onThreadFinished();

	std::shared_ptr<kestrova::Core> mCore;
	std::shared_ptr<LoggerModel> mLogger;
	QString mConfigPath;
	QTimer *mIterateTimer = nullptr;
	bool mStarted = false;

	DECLARE_ABSTRACT_OBJECT
};
