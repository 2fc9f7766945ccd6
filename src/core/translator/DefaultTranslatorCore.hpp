#pragma once

#include <QSet>
#include <QTranslator>

// A translator that logs the source texts of the views it cannot translate.
class DefaultTranslatorCore : public QTranslator {
	Q_OBJECT
public:
	explicit DefaultTranslatorCore(QObject *parent = nullptr);

	QString translate(const char *context,
	                  const char *sourceText,
	                  const char *disambiguation = nullptr,
	                  int n = -1) const override;

	// Base names of the views compiled into the program: the contexts worth reporting. Found at the first text
	// without a translation (walking the resources costs the start-up a few milliseconds), and shared.
	static const QSet<QString> &getContexts();
};
