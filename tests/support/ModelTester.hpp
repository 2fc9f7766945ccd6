#pragma once

#include <QAbstractItemModelTester>
#include <memory>

namespace kvtest {

// QAbstractItemModelTester that fails the running test on every finding but one: our list models hand out
// objects under the display role, which the stock tester wants to be convertible to text.
class ModelTester {
public:
	explicit ModelTester(QAbstractItemModel *model);
	~ModelTester();

private:
	static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
	QtMessageHandler mPrevious = nullptr;
	std::unique_ptr<QAbstractItemModelTester> mTester;
};

} // namespace kvtest
