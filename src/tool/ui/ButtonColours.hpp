#pragma once

#include <QColor>
#include <QJSValue>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <array>

class QQmlEngine;
class ButtonColoursShared;

// The colours of a push button, resolved from its ButtonStyle record (a map per role, each a map per state) with
// the fallbacks of the button: a colour the record leaves out comes from the button's own base colour (darkened for
// hover and press) or from a style token. A colour set directly replaces the record's and moves the shades derived
// from it; reset, it follows the record again.
// One object per button instead of a binding per colour: a page makes hundreds of buttons.
class ButtonColours : public QObject {
	Q_OBJECT
	Q_PROPERTY(QJSValue style READ getStyle WRITE setStyle NOTIFY styleChanged)
#define KV_BUTTON_COLOUR_PROPERTY(name, Name)                                                                          \
	Q_PROPERTY(QColor name READ name WRITE set##Name RESET reset##Name NOTIFY name##Changed)
	KV_BUTTON_COLOUR_PROPERTY(color, Color)
	KV_BUTTON_COLOUR_PROPERTY(hoveredColor, HoveredColor)
	KV_BUTTON_COLOUR_PROPERTY(pressedColor, PressedColor)
	KV_BUTTON_COLOUR_PROPERTY(checkedColor, CheckedColor)
	KV_BUTTON_COLOUR_PROPERTY(textColor, TextColor)
	KV_BUTTON_COLOUR_PROPERTY(hoveredTextColor, HoveredTextColor)
	KV_BUTTON_COLOUR_PROPERTY(pressedTextColor, PressedTextColor)
	KV_BUTTON_COLOUR_PROPERTY(borderColor, BorderColor)
	KV_BUTTON_COLOUR_PROPERTY(keyboardFocusedBorderColor, KeyboardFocusedBorderColor)
	KV_BUTTON_COLOUR_PROPERTY(contentImageColor, ContentImageColor)
	KV_BUTTON_COLOUR_PROPERTY(hoveredImageColor, HoveredImageColor)
	KV_BUTTON_COLOUR_PROPERTY(checkedImageColor, CheckedImageColor)
	KV_BUTTON_COLOUR_PROPERTY(pressedImageColor, PressedImageColor)
	KV_BUTTON_COLOUR_PROPERTY(disabledFilterColor, DisabledFilterColor)
#undef KV_BUTTON_COLOUR_PROPERTY

public:
	explicit ButtonColours(QObject *parent = nullptr);

	enum Role {
		Color,
		HoveredColor,
		PressedColor,
		CheckedColor,
		TextColor,
		HoveredTextColor,
		PressedTextColor,
		BorderColor,
		KeyboardFocusedBorderColor,
		ContentImageColor,
		HoveredImageColor,
		CheckedImageColor,
		PressedImageColor,
		DisabledFilterColor,
		RoleCount
	};
	// A record's entry per role (invalid where it has none), and whether it has an icon map at all.
	struct Entries {
		std::array<QColor, RoleCount> colours;
		bool hasImage = false;
	};
	static Entries read(const QJSValue &style);

	QJSValue getStyle() const {
		return mStyle;
	}
	void setStyle(const QJSValue &style);

#define KV_BUTTON_COLOUR_ACCESSORS(name, Name)                                                                         \
	QColor name() const {                                                                                              \
		return value(Name);                                                                                            \
	}                                                                                                                  \
	void set##Name(const QColor &colour) {                                                                             \
		set(Name, colour);                                                                                             \
	}                                                                                                                  \
	void reset##Name() {                                                                                               \
		reset(Name);                                                                                                   \
	}
	KV_BUTTON_COLOUR_ACCESSORS(color, Color)
	KV_BUTTON_COLOUR_ACCESSORS(hoveredColor, HoveredColor)
	KV_BUTTON_COLOUR_ACCESSORS(pressedColor, PressedColor)
	KV_BUTTON_COLOUR_ACCESSORS(checkedColor, CheckedColor)
	KV_BUTTON_COLOUR_ACCESSORS(textColor, TextColor)
	KV_BUTTON_COLOUR_ACCESSORS(hoveredTextColor, HoveredTextColor)
	KV_BUTTON_COLOUR_ACCESSORS(pressedTextColor, PressedTextColor)
	KV_BUTTON_COLOUR_ACCESSORS(borderColor, BorderColor)
	KV_BUTTON_COLOUR_ACCESSORS(keyboardFocusedBorderColor, KeyboardFocusedBorderColor)
	KV_BUTTON_COLOUR_ACCESSORS(contentImageColor, ContentImageColor)
	KV_BUTTON_COLOUR_ACCESSORS(hoveredImageColor, HoveredImageColor)
	KV_BUTTON_COLOUR_ACCESSORS(checkedImageColor, CheckedImageColor)
	KV_BUTTON_COLOUR_ACCESSORS(pressedImageColor, PressedImageColor)
	KV_BUTTON_COLOUR_ACCESSORS(disabledFilterColor, DisabledFilterColor)
#undef KV_BUTTON_COLOUR_ACCESSORS

signals:
	void styleChanged();
	void colorChanged();
	void hoveredColorChanged();
	void pressedColorChanged();
	void checkedColorChanged();
	void textColorChanged();
	void hoveredTextColorChanged();
	void pressedTextColorChanged();
	void borderColorChanged();
	void keyboardFocusedBorderColorChanged();
	void contentImageColorChanged();
	void hoveredImageColorChanged();
	void checkedImageColorChanged();
	void pressedImageColorChanged();
	void disabledFilterColorChanged();

private slots:
	// Resolves every colour again and tells of those that changed.
	void update();

private:
	QColor value(Role role) const;
	void set(Role role, const QColor &colour);
	void reset(Role role);
	void resolve(std::array<QColor, RoleCount> &out) const;
	void notify(Role role);
	// What the buttons of this object's engine share, null outside an engine.
	ButtonColoursShared *shared() const;

	QJSValue mStyle;
	std::array<QColor, RoleCount> mSet;
	std::array<bool, RoleCount> mIsSet{};
	mutable std::array<QColor, RoleCount> mValues;
	mutable bool mResolved = false;
	mutable bool mWatchingTokens = false;
};

// What the buttons of one engine share, kept by the engine: the style tokens of the fallbacks, read once
// and again after a theme change, and the entries of the frozen records in use, read once per record.
class ButtonColoursShared : public QObject {
	Q_OBJECT
public:
	enum Token { Main1_500, Grey0, Grey400, Main2_600, Main2_900, TokenCount };

	static ButtonColoursShared *of(QQmlEngine *engine);
	QColor token(Token which);
	const ButtonColours::Entries &entries(const QJSValue &style);

signals:
	void tokensChanged();

private slots:
	void forgetTokens();

private:
	ButtonColoursShared(QObject *style, QQmlEngine *engine);

	QQmlEngine *mEngine;
	QPointer<QObject> mStyle;
	std::array<QMetaProperty, TokenCount> mProperties;
	std::array<QColor, TokenCount> mTokens;
	unsigned mRead = 0;
	QList<std::pair<QJSValue, ButtonColours::Entries>> mRecords;
};
