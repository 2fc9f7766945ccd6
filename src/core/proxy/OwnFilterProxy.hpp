#pragma once

#include <QString>

#include "LimitProxy.hpp"

// A paging proxy set directly over a list of plain values, whose own filterAcceptsRow does the work: there is no
// inner list for the inherited filter type and text to act on, so they stay as they are.
class OwnFilterProxy : public LimitProxy {
	Q_OBJECT
public:
	using LimitProxy::LimitProxy;

	int getFilterType() const override {
		return 0;
	}
	void setFilterType(int) override {
	}
	QString getFilterText() const override {
		return QString();
	}
	void setFilterText(const QString &) override {
	}
};
