/*
 * Works out the colours of a button from those set on it, its style record and the theme's tokens,
 * in that order. Nothing is computed until the first value() call; from then on update() resolves
 * all roles again after a change and signals those that differ. ButtonColoursShared, one per QML
 * engine, keeps the token colours and the parsed style records for all buttons of that engine.
 * When a token changes it forgets the token colours, and the buttons connected to it update
 * themselves.
 */
#include "ButtonColours.hpp"

#include <QQmlEngine>

#include "tool/Utils.hpp"

namespace {
// A missing value gives an invalid colour, which resolve() takes as no entry. Text is parsed as a
// colour name or hex code.
QColor toColour(const QJSValue &value) {
	if (value.isUndefined() || value.isNull()) return {};
	const QVariant variant = value.toVariant();
	if (variant.metaType() == QMetaType::fromType<QColor>()) return variant.value<QColor>();
	return QColor::fromString(variant.toString());
}

// Qt.darker with the same factor.
QColor darker(const QColor &colour, qreal factor) {
	// QColor takes the factor in percent: 1.05 becomes 105, which brings an HSV value of 210 down
	// to about 200.
	return colour.darker(qRound(factor * 100.));
}
} // namespace

ButtonColours::ButtonColours(QObject *parent) : QObject(parent) {
}

ButtonColours::Entries ButtonColours::read(const QJSValue &style) {
	Entries entries;
	if (!style.isObject()) return entries;
	static const QString normal = QStringLiteral("normal"), hovered = QStringLiteral("hovered"),
	                     pressed = QStringLiteral("pressed"), checked = QStringLiteral("checked");
	struct Map {
		QString name;
		std::vector<std::pair<Role, QString>> states;
	};
	static const Map maps[] = {
	    {QStringLiteral("color"), {{Color, normal}, {HoveredColor, hovered}, {PressedColor, pressed}, {CheckedColor, checked}}},
	    {QStringLiteral("text"), {{TextColor, normal}, {HoveredTextColor, hovered}, {PressedTextColor, pressed}}},
	    {QStringLiteral("borderColor"),
	     {{BorderColor, normal}, {KeyboardFocusedBorderColor, QStringLiteral("keybaordFocused")}}},
	    {QStringLiteral("image"),
	     {{ContentImageColor, normal}, {HoveredImageColor, hovered}, {CheckedImageColor, checked},
	      {PressedImageColor, pressed}}}};
	// Optional chaining: a missing map or entry is no entry.
	for (const Map &map : maps) {
		const QJSValue states = style.property(map.name);
		if (!states.isObject()) continue;
		// The map's presence counts, even when its entries are missing: resolve() then uses no
		// token for the icon's resting colour.
		if (map.states.front().first == ContentImageColor) entries.hasImage = true;
		for (const auto &[role, state] : map.states)
			entries.colours[role] = toColour(states.property(state));
	}
	return entries;
}

void ButtonColours::setStyle(const QJSValue &style) {
	// Objects are compared by identity, so another record with the same content counts as a new
	// style.
	if (style.strictlyEquals(mStyle)) return;
	mStyle = style;
	emit styleChanged();
	update();
}

QColor ButtonColours::value(Role role) const {
	if (!mResolved) {
		resolve(mValues);
		mResolved = true;
	}
	return mValues[role];
}

void ButtonColours::set(Role role, const QColor &colour) {
	// Setting the colour that is already derived still goes through: it pins the role, which then
	// no longer follows the style or the theme.
	if (mIsSet[role] && mSet[role] == colour) return;
	mSet[role] = colour;
	mIsSet[role] = true;
	update();
}

void ButtonColours::reset(Role role) {
	if (!mIsSet[role]) return;
	mIsSet[role] = false;
	mSet[role] = QColor();
	update();
}

void ButtonColours::update() {
	// Nothing read yet, nobody to tell: the next read resolves.
	if (!mResolved) return;
	std::array<QColor, RoleCount> values;
	// All roles are resolved, since one change can move others: a new Color also moves the
	// hovered, pressed and checked colours derived from it.
	resolve(values);
	std::array<bool, RoleCount> changed;
	for (int role = 0; role < RoleCount; ++role)
		changed[role] = values[role] != mValues[role];
	// Stored before the first signal, so that a handler reading another role gets its new value
	// too.
	mValues = values;
	for (int role = 0; role < RoleCount; ++role)
		if (changed[role]) notify(Role(role));
}

void ButtonColours::notify(Role role) {
	switch (role) {
	case Color: emit colorChanged(); break;
	case HoveredColor: emit hoveredColorChanged(); break;
	case PressedColor: emit pressedColorChanged(); break;
	case CheckedColor: emit checkedColorChanged(); break;
	case TextColor: emit textColorChanged(); break;
	case HoveredTextColor: emit hoveredTextColorChanged(); break;
	case PressedTextColor: emit pressedTextColorChanged(); break;
	case BorderColor: emit borderColorChanged(); break;
	case KeyboardFocusedBorderColor: emit keyboardFocusedBorderColorChanged(); break;
	case ContentImageColor: emit contentImageColorChanged(); break;
	case HoveredImageColor: emit hoveredImageColorChanged(); break;
	case CheckedImageColor: emit checkedImageColorChanged(); break;
	case PressedImageColor: emit pressedImageColorChanged(); break;
	case DisabledFilterColor: emit disabledFilterColorChanged(); break;
	case RoleCount: break;
	}
}

ButtonColoursShared *ButtonColours::shared() const {
	QQmlEngine *engine = qmlEngine(this);
	ButtonColoursShared *shared = engine ? ButtonColoursShared::of(engine) : nullptr;
	// A theme change moves the fallbacks taken from the tokens.
	if (shared && !mWatchingTokens) {
		// Set once, so that repeated calls do not connect again and run update() several times for
		// each theme change.
		mWatchingTokens = true;
		connect(shared, &ButtonColoursShared::tokensChanged, const_cast<ButtonColours *>(this), &ButtonColours::update);
	}
	return shared;
}

// The order of the steps matters: the derived roles read entries of `out` filled further up, such
// as HoveredColor from Color. Without an engine or a style, the record is parsed anew and each
// token is an invalid colour.
void ButtonColours::resolve(std::array<QColor, RoleCount> &out) const {
	ButtonColoursShared *tokens = shared();
	const Entries uncached = tokens ? Entries() : read(mStyle);
	const Entries &entries = tokens ? tokens->entries(mStyle) : uncached;
	auto token = [tokens](ButtonColoursShared::Token which) { return tokens ? tokens->token(which) : QColor(); };
	// The first of: the colour set on the button, the record's entry, the fallback.
	auto pick = [&](Role role, auto fallback) {
		if (mIsSet[role]) out[role] = mSet[role];
		else if (entries.colours[role].isValid()) out[role] = entries.colours[role];
		else out[role] = fallback();
	};
	pick(Color, [&] { return token(ButtonColoursShared::Main1_500); });
	pick(HoveredColor, [&] { return darker(out[Color], 1.05); });
	pick(PressedColor, [&] { return darker(out[Color], 1.1); });
	// Falls back on the record's pressed entry, not on out[PressedColor]: a pressed colour set on
	// the button itself leaves the checked one alone.
	pick(CheckedColor, [&] {
		return entries.colours[PressedColor].isValid() ? entries.colours[PressedColor] : darker(out[Color], 1.1);
	});
	pick(TextColor, [&] { return token(ButtonColoursShared::Grey0); });
	pick(HoveredTextColor, [&] { return darker(out[TextColor], 1.05); });
	pick(PressedTextColor, [&] { return darker(out[TextColor], 1.1); });
	pick(BorderColor, [] { return QColor(Qt::transparent); });
	pick(KeyboardFocusedBorderColor, [&] { return token(ButtonColoursShared::Main2_900); });
	// As soon as the record has an icon map, its resting entry and nothing else.
	if (mIsSet[ContentImageColor]) out[ContentImageColor] = mSet[ContentImageColor];
	else out[ContentImageColor] = entries.hasImage ? entries.colours[ContentImageColor] : token(ButtonColoursShared::Main2_600);
	pick(HoveredImageColor, [&] { return darker(out[ContentImageColor], 1.05); });
	pick(CheckedImageColor, [&] { return darker(out[ContentImageColor], 1.1); });
	pick(PressedImageColor, [&] { return darker(out[ContentImageColor], 1.1); });
	// The record has no entry for this role. The token depends on the resting colour: white
	// (lightness 1) takes Grey0, black (lightness 0) takes Grey400.
	if (mIsSet[DisabledFilterColor]) out[DisabledFilterColor] = mSet[DisabledFilterColor];
	else out[DisabledFilterColor] = token(out[Color].lightnessF() > 0.5 ? ButtonColoursShared::Grey0
	                                                                       : ButtonColoursShared::Grey400);
}

// As a child of the engine it is deleted with it, and of() can find it there.
ButtonColoursShared::ButtonColoursShared(QObject *style, QQmlEngine *engine)
    : QObject(engine), mEngine(engine), mStyle(style) {
	// In the order of the Token values, which index this list, mProperties and mTokens alike.
	static const char *const names[TokenCount] = {"main1_500_main", "grey_0", "grey_400", "main2_600", "main2_900"};
	// The notify signals are known only at run time, so the connection needs the slot as a
	// QMetaMethod; forgetTokens() must stay a slot under that name.
	static const QMetaMethod forget = staticMetaObject.method(staticMetaObject.indexOfSlot("forgetTokens()"));
	const QMetaObject *meta = style->metaObject();
	for (int which = 0; which < TokenCount; ++which) {
		mProperties[which] = meta->property(meta->indexOfProperty(names[which]));
		if (mProperties[which].hasNotifySignal()) connect(style, mProperties[which].notifySignal(), this, forget);
	}
}

ButtonColoursShared *ButtonColoursShared::of(QQmlEngine *engine) {
	// Nearly always the engine of the last button.
	static QPointer<ButtonColoursShared> last;
	// The QPointer turns null when the object dies with its engine, so a new engine at the same
	// address is not mistaken for the old one.
	if (last && last->mEngine == engine) return last;
	auto shared = engine->findChild<ButtonColoursShared *>(QString(), Qt::FindDirectChildrenOnly);
	if (!shared) {
		QObject *style = Utils::styleSingleton(engine, "defaultStyle");
		// The failure is not remembered: the next call looks for the style again.
		if (!style) return nullptr;
		shared = new ButtonColoursShared(style, engine);
	}
	last = shared;
	return shared;
}

QColor ButtonColoursShared::token(Token which) {
	// One bit a token tells which are read: token 2 has the mask 4. An invalid result is
	// remembered as well, until forgetTokens().
	if (!(mRead & (1u << which))) {
		const QVariant value = mStyle ? mProperties[which].read(mStyle) : QVariant();
		// The property may hold a script value, a colour or text; each is turned into a QColor its
		// own way.
		mTokens[which] = value.metaType() == QMetaType::fromType<QJSValue>() ? toColour(value.value<QJSValue>())
		                 : value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>()
		                                                                     : QColor::fromString(value.toString());
		mRead |= 1u << which;
	}
	return mTokens[which];
}

void ButtonColoursShared::forgetTokens() {
	// Cleared before the signal, because the buttons read the tokens again while it is being sent.
	mRead = 0;
	emit tokensChanged();
}

// The reference returned may point into mRecords or to the scratch value below, so use it before
// the next call, which may overwrite or move what it points to.
const ButtonColours::Entries &ButtonColoursShared::entries(const QJSValue &style) {
	static const ButtonColours::Entries none;
	if (!style.isObject()) return none;
	// Found by identity. The stored QJSValue keeps the record alive, so no later object can take
	// its place.
	for (const auto &[record, entries] : mRecords)
		if (record.strictlyEquals(style)) return entries;
	// Only a frozen record can be kept: any other may change under it. The style's records are a few dozen.
	const QJSValue isFrozen = mEngine->globalObject().property(QStringLiteral("Object")).property(QStringLiteral("isFrozen"));
	thread_local ButtonColours::Entries unkept;
	unkept = ButtonColours::read(style);
	// The size is checked first, which spares the script call once the list is full; further
	// records are then parsed on each call.
	if (mRecords.size() >= 256 || !isFrozen.call({style}).toBool()) return unkept;
	mRecords.append({style, unkept});
	return mRecords.constLast().second;
}
