#!/usr/bin/env python3
"""Generates the plain configuration-key accessors of the settings store: the marked regions of
src/model/setting/SettingsModel.hpp and the file src/model/setting/SettingsKeys.inc.cpp.

One row per key: getter, setter, signal, section, key, stored form, default, setter pattern.
Stored forms: bool (getBool/setBool), int, flag (getInt != 0, setInt 0/1), flagb (getInt != 0, setBool), text.
Patterns: cf = compare first (no effect and no signal on an equal value), always = write and emit every time.
Run it after editing the table: python3 scripts/dev/settings_keys.py
"""
import os

ROWS = [
    # getter, setter, signal, section, key, form, default, pattern
    ("getDisableChatFeature", "setDisableChatFeature", "disableChatFeatureChanged", "ui", "disable_chat_feature", "bool", "false", "cf"),
    ("getDisableMeetingsFeature", "setDisableMeetingsFeature", "disableMeetingsFeatureChanged", "ui", "disable_meetings_feature", "flagb", "false", "always"),
    ("getDisableBroadcastFeature", "setDisableBroadcastFeature", "disableBroadcastFeatureChanged", "ui", "disable_broadcast_feature", "bool", "true", "cf"),
    ("getDisableCallRecordings", "setDisableCallRecordings", "disableCallRecordingsChanged", "ui", "disable_call_recordings_feature", "bool", "false", "cf"),
    ("getHideSettings", "setHideSettings", "hideSettingsChanged", "ui", "hide_settings", "bool", "false", "cf"),
    ("getHideAccountSettings", "setHideAccountSettings", "hideAccountSettingsChanged", "ui", "hide_account_settings", "bool", "false", "cf"),
    ("getHideFps", "setHideFps", "hideFpsChanged", "ui", "hide_fps", "bool", "true", "cf"),
    ("getHideSipAddresses", "setHideSipAddresses", "hideSipAddressesChanged", "ui", "hide_sip_addresses", "bool", "false", "cf"),
    ("getDarkModeAllowed", "setDarkModeAllowed", "darkModeAllowedChanged", "ui", "dark_mode_allowed", "bool", "false", "cf"),
    ("getMaxAccount", "setMaxAccount", "maxAccountChanged", "ui", "max_account", "int", "0", "cf"),
    ("getAutoStart", "setAutoStart", "autoStartChanged", "ui", "auto_start", "bool", "false", "cf"),
    ("getExitOnClose", "setExitOnClose", "exitOnCloseChanged", "ui", "exit_on_close", "bool", "false", "cf"),
    ("getVfsEnabled", "setVfsEnabled", "vfsEnabledChanged", "ui", "vfs_enabled", "flag", "false", "always"),
    ("getConfigLocale", "setConfigLocale", "configLocaleChanged", "ui", "locale", "text", "", "cf"),
    ("getAssistantDisableQrCode", "setAssistantDisableQrCode", "assistantDisableQrCodeChanged", "ui", "assistant_disable_qr_code", "bool", "true", "cf"),
    ("getAssistantHideCreateAccount", "setAssistantHideCreateAccount", "assistantHideCreateAccountChanged", "ui", "assistant_hide_create_account", "bool", "false", "cf"),
    ("getAssistantHideThirdPartyAccount", "setAssistantHideThirdPartyAccount", "assistantHideThirdPartyAccountChanged", "ui", "assistant_hide_third_party_account", "bool", "false", "cf"),
    ("getAssistantGoDirectlyToThirdPartySipAccountLogin", "setAssistantGoDirectlyToThirdPartySipAccountLogin", "assistantGoDirectlyToThirdPartySipAccountLoginChanged", "ui", "assistant_go_directly_to_third_party_sip_account_login", "bool", "false", "cf"),
    ("getAssistantThirdPartySipAccountDomain", "setAssistantThirdPartySipAccountDomain", "assistantThirdPartySipAccountDomainChanged", "ui", "assistant_third_party_sip_account_domain", "text", "", "cf"),
    ("getAssistantThirdPartySipAccountTransport", "setAssistantThirdPartySipAccountTransport", "assistantThirdPartySipAccountTransportChanged", "ui", "assistant_third_party_sip_account_transport", "text", "TLS", "cf"),
    ("getCallForwardToAddress", "setCallForwardToAddress", "callForwardToAddressChanged", "ui", "call_forward_to_address", "text", "", "always"),
    ("getAutomaticallyRecordCallsEnabled", "setAutomaticallyRecordCallsEnabled", "automaticallyRecordCallsEnabledChanged", "ui", "automatically_record_calls", "flag", "false", "always"),
    ("getCommandLine", "setCommandLine", "commandLineChanged", "ui", "command_line", "text", "", "cf"),
    ("getDisableCommandLine", "setDisableCommandLine", "disableCommandLineChanged", "ui", "disable_command_line", "bool", "false", "cf"),
    ("getDisplayNotificationContent", "setDisplayNotificationContent", "displayNotificationContentChanged", "ui", "display_notification_content", "flag", "true", "always"),
    ("getDownloadFolder", "setDownloadFolder", "downloadFolderChanged", "ui", "download_folder", "text", "", "cf"),
    ("getSyncLdapContacts", "setSyncLdapContacts", "syncLdapContactsChanged", "ui", "sync_ldap_contacts", "bool", "false", "cf"),
    ("getUsernameOnlyForLdapLookupsInCalls", "setUsernameOnlyForLdapLookupsInCalls", "usernameOnlyForLdapLookupsInCallsChanged", "ui", "username_only_for_ldap_lookups_in_calls", "bool", "false", "cf"),
    ("getUsernameOnlyForCardDAVLookupsInCalls", "setUsernameOnlyForCardDAVLookupsInCalls", "usernameOnlyForCardDAVLookupsInCallsChanged", "ui", "username_only_for_carddav_lookups_in_calls", "bool", "false", "cf"),
    ("getThemeMainColor", "setThemeMainColor", "themeMainColorChanged", "ui", "theme_main_color", "text", "orange", "cf"),
    ("getThemeAboutPictureUrl", "setThemeAboutPictureUrl", "themeAboutPictureUrlChanged", "ui", "theme_about_picture_url", "text", "", "cf"),
    ("getShortcutCount", "setShortcutCount", "shortcutCountChanged", "ui", "shortcut_count", "int", "0", "cf"),
    ("getCreateEndToEndEncryptedMeetingsAndGroupCalls", "setCreateEndToEndEncryptedMeetingsAndGroupCalls", "createEndToEndEncryptedMeetingsAndGroupCallsChanged", "app", "create_e2e_encrypted_conferences", "bool", "false", "always"),
    ("getCardDAVMinCharResearch", "setCardDAVMinCharResearch", "cardDAVMinCharResearchChanged", "carddav_0", "min_characters", "int", "0", "always"),
    # Read-only keys (no setter).
    ("isSystrayNotificationBlinkEnabled", None, None, "ui", "systray_notification_blink", "flag", "true", None),
    ("isSystrayNotificationFiltered", None, None, "ui", "systray_notification_filtered", "flag", "false", None),
    ("isSystrayNotificationGlobal", None, None, "ui", "systray_notification_global", "flag", "true", None),
    ("getEmojiFontSize", None, None, "ui", "emoji_font_size", "int", "10", None),
    ("getTextMessageFontSize", None, None, "ui", "text_message_font_size", "int", "10", None),
]

CPP_TYPE = {"bool": "bool", "flag": "bool", "flagb": "bool", "int": "int", "text": "QString"}


def read_expr(section, key, form, default):
    s = f'"{section}"'
    if form == "bool":
        return f'mConfig->getBool({s}, "{key}", {default})'
    if form in ("flag", "flagb"):
        return f'mConfig->getInt({s}, "{key}", {1 if default == "true" else 0}) != 0'
    if form == "int":
        return f'mConfig->getInt({s}, "{key}", {default})'
    return f'Utils::fromSdkString(mConfig->getString({s}, "{key}", "{default}"))'


def write_stmt(section, key, form):
    s = f'"{section}"'
    if form == "bool" or form == "flagb":
        return f'mConfig->setBool({s}, "{key}", value);'
    if form == "flag":
        return f'mConfig->setInt({s}, "{key}", value ? 1 : 0);'
    if form == "int":
        return f'mConfig->setInt({s}, "{key}", value);'
    return f'mConfig->setString({s}, "{key}", Utils::toSdkString(value));'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "src", "model", "setting")
    decl, signals, impl = [], [], []
    for getter, setter, signal, section, key, form, default, pattern in ROWS:
        t = CPP_TYPE[form]
        arg = "const QString &" if t == "QString" else t + " "
        decl.append(f"\t{t} {getter}() const;")
        impl.append(f"{t} SettingsModel::{getter}() const {{\n\treturn {read_expr(section, key, form, default)};\n}}\n")
        if setter:
            decl.append(f"\tvoid {setter}({arg}value);")
            signals.append(f"\tvoid {signal}({t} value);")
            check = f"\tif ({getter}() == value) return;\n" if pattern == "cf" else ""
            impl.append(
                f"void SettingsModel::{setter}({arg}value) {{\n{check}\t{write_stmt(section, key, form)}\n\temit {signal}(value);\n}}\n")
    header = "// Generated by scripts/dev/settings_keys.py: do not edit by hand.\n"
    open(os.path.join(out, "SettingsKeys.inc.cpp"), "w").write(header + "\n" + "\n".join(impl))
    path = os.path.join(out, "SettingsModel.hpp")
    text = open(path).read()
    for name, lines in (("keys", decl), ("key signals", signals)):
        begin, end = f"\t// BEGIN generated {name}\n", f"\t// END generated {name}\n"
        a, b = text.index(begin) + len(begin), text.index(end)
        text = text[:a] + "\n".join(lines) + "\n" + text[b:]
    open(path, "w").write(text)


if __name__ == "__main__":
    main()
