// An address as text, apart from the rest of the address tools: the command reader (and its fuzz target)
// needs it without the core and the contacts behind them.
#include "ToolModel.hpp"
#include "tool/Utils.hpp"

QString ToolModel::addressText(const std::shared_ptr<const kestrova::Address> &address, AddressText form) {
	if (!address) return QString();
	return Utils::fromSdkString(form == AddressText::Uri ? address->asStringUriOnly() : address->asString());
}
