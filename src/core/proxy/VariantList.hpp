#pragma once

#include <QVariant>

#include "AbstractListProxy.hpp"
#include "tool/AbstractObject.hpp"

// A list model over plain values that a view sets from a script array.
class VariantList : public AbstractListProxy<QVariant>, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QList<QVariant> model READ getModel WRITE setModel NOTIFY modelChanged)
public:
	VariantList(QObject *parent = nullptr);
	explicit VariantList(QList<QVariant> list, QObject *parent = nullptr);

	QList<QVariant> getModel() const;
	void setModel(QList<QVariant> list);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void modelChanged();

private:
	DECLARE_ABSTRACT_OBJECT
};
