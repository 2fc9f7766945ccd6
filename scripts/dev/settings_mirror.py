#!/usr/bin/env python3
"""Generates the regular properties of the settings mirror (SettingsCore): the marked regions of
src/core/setting/SettingsCore.hpp and the file src/core/setting/SettingsCoreProperties.inc.cpp.

Kinds: E edited (saved later), I edited and applied at once through an l-request, S sent to the store at once,
L local, R read-only. Special properties are written by hand and only listed here for their declaration.
Run it after editing the table: python3 scripts/dev/settings_mirror.py
"""
import os

# name, type, change signal, signal argument name (None: no argument), kind, compare ("value", "id", "map"),
# special (hand-written getter/setter)
P = [
    ("vfsEnabled", "bool", "vfsEnabledChanged", None, "E", "value", False),
    ("videoEnabled", "bool", "videoEnabledChanged", None, "E", "value", False),
    ("echoCancellationEnabled", "bool", "echoCancellationEnabledChanged", None, "E", "value", False),
    ("autoDownloadReceivedFiles", "bool", "autoDownloadReceivedFilesChanged", None, "E", "value", False),
    ("displayNotificationContent", "bool", "displayNotificationContentChanged", None, "E", "value", False),
    ("echoCancellationCalibration", "int", "echoCancellationCalibrationChanged", None, "R", "value", False),
    ("automaticallyRecordCallsEnabled", "bool", "automaticallyRecordCallsEnabledChanged", None, "E", "value", False),
    ("captureGraphRunning", "bool", "captureGraphRunningChanged", "running", "R", "value", False),
    ("captureDevices", "QVariantList", "captureDevicesChanged", "devices", "R", "value", False),
    ("playbackDevices", "QVariantList", "playbackDevicesChanged", "devices", "R", "value", False),
    ("ringerDevices", "QVariantList", "ringerDevicesChanged", "devices", "R", "value", False),
    ("conferenceLayouts", "QVariantList", "conferenceLayoutsChanged", "layouts", "R", "value", False),
    ("mediaEncryptions", "QVariantList", "mediaEncryptionsChanged", "encryptions", "R", "value", False),
    ("playbackGain", "float", "playbackGainChanged", "gain", "I", "value", False),
    ("captureGain", "float", "captureGainChanged", "gain", "I", "value", False),
    ("captureDevice", "QVariantMap", "captureDeviceChanged", "device", "I", "id", False),
    ("playbackDevice", "QVariantMap", "playbackDeviceChanged", "device", "I", "id", False),
    ("ringerDevice", "QVariantMap", "ringerDeviceChanged", "device", "E", "id", False),
    ("callForwardToAddress", "QString", "callForwardToAddressChanged", None, "E", "value", True),
    ("ipv6Enabled", "bool", "ipv6EnabledChanged", None, "E", "value", False),
    ("hideFps", "bool", "hideFpsChanged", None, "E", "value", False),
    ("autoStart", "bool", "autoStartChanged", None, "E", "value", True),
    ("conferenceLayout", "QVariantMap", "conferenceLayoutChanged", None, "I", "id", False),
    ("mediaEncryption", "QVariantMap", "mediaEncryptionChanged", None, "E", "map", False),
    ("mediaEncryptionMandatory", "bool", "mediaEncryptionMandatoryChanged", "mandatory", "E", "value", False),
    ("createEndToEndEncryptedMeetingsAndGroupCalls", "bool", "createEndToEndEncryptedMeetingsAndGroupCallsChanged", "endtoend", "E", "value", False),
    ("videoDevices", "QStringList", "videoDevicesChanged", None, "R", "value", False),
    ("videoDevice", "QString", "videoDeviceChanged", None, "I", "value", False),
    ("videoDeviceIndex", "int", "videoDeviceChanged", None, "R", "value", True),
    ("micVolume", "float", "micVolumeChanged", "volume", "L", "value", False),
    ("logsEnabled", "bool", "logsEnabledChanged", None, "E", "value", False),
    ("fullLogsEnabled", "bool", "fullLogsEnabledChanged", None, "E", "value", False),
    ("crashReporterEnabled", "bool", "crashReporterEnabledChanged", None, "E", "value", False),
    ("logsEmail", "QString", None, None, "R", "value", False),
    ("logsFolder", "QString", None, None, "R", "value", False),
    ("ringtoneName", "QString", "ringtoneChanged", None, "R", "value", False),
    ("ringtonePath", "QString", "ringtoneChanged", None, "E", "value", True),
    ("ringtoneFolder", "QString", "ringtoneChanged", None, "L", "value", False),
    ("dnd", "bool", "dndChanged", None, "S", "value", True),
    ("isSaved", "bool", "isSavedChanged", "saved", "L", "value", True),
    ("showAccountDevices", "bool", "showAccountDevicesChanged", "show", "L", "value", False),
    ("disableChatFeature", "bool", "disableChatFeatureChanged", None, "S", "value", False),
    ("disableMeetingsFeature", "bool", "disableMeetingsFeatureChanged", None, "S", "value", False),
    ("disableBroadcastFeature", "bool", "disableBroadcastFeatureChanged", None, "S", "value", False),
    ("hideSettings", "bool", "hideSettingsChanged", None, "S", "value", False),
    ("hideAccountSettings", "bool", "hideAccountSettingsChanged", None, "S", "value", False),
    ("disableCallRecordings", "bool", "disableCallRecordingsChanged", None, "S", "value", False),
    ("assistantHideCreateAccount", "bool", "assistantHideCreateAccountChanged", None, "S", "value", False),
    ("assistantDisableQrCode", "bool", "assistantDisableQrCodeChanged", None, "S", "value", False),
    ("assistantHideThirdPartyAccount", "bool", "assistantHideThirdPartyAccountChanged", None, "S", "value", False),
    ("hideSipAddresses", "bool", "hideSipAddressesChanged", None, "S", "value", False),
    ("darkModeAllowed", "bool", "darkModeAllowedChanged", None, "S", "value", False),
    ("maxAccount", "int", "maxAccountChanged", None, "S", "value", False),
    ("assistantGoDirectlyToThirdPartySipAccountLogin", "bool", "assistantGoDirectlyToThirdPartySipAccountLoginChanged", None, "S", "value", False),
    ("assistantThirdPartySipAccountDomain", "QString", "assistantThirdPartySipAccountDomainChanged", None, "S", "value", False),
    ("assistantThirdPartySipAccountTransport", "QString", "assistantThirdPartySipAccountTransportChanged", None, "S", "value", False),
    ("exitOnClose", "bool", "exitOnCloseChanged", None, "S", "value", False),
    ("syncLdapContacts", "bool", "syncLdapContactsChanged", None, "S", "value", False),
    ("configLocale", "QString", "configLocaleChanged", None, "S", "value", False),
    ("downloadFolder", "QString", "downloadFolderChanged", None, "S", "value", True),
    ("shortcutCount", "int", "shortcutCountChanged", None, "L", "value", False),
    ("shortcuts", "QVariantList", "shortcutsChanged", None, "L", "value", False),
    ("callToneIndicationsEnabled", "bool", "callToneIndicationsEnabledChanged", None, "S", "value", False),
    ("disableCommandLine", "bool", "disableCommandLineChanged", None, "S", "value", False),
    ("commandLine", "QString", "commandLineChanged", None, "S", "value", False),
    ("emojiFont", "QFont", None, None, "R", "value", False),
    ("textMessageFont", "QFont", None, None, "R", "value", False),
    ("themeMainColor", "QString", "themeMainColorChanged", None, "S", "value", False),
    ("themeAboutPictureUrl", "QString", "themeAboutPictureUrlChanged", None, "S", "value", False),
]


def cap(name):
    return name[0].upper() + name[1:]


def arg_type(t):
    return t + " " if t in ("bool", "int", "float") else f"const {t} &"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "..", "src", "core", "setting")
    props, decls, signals, fields, impl = [], [], [], [], []
    seen_signals = set()
    for name, t, signal, sarg, kind, compare, special in P:
        getter = "get" + cap(name)
        line = f"\tQ_PROPERTY({t} {name} READ {getter}"
        writable = kind in ("E", "I", "S", "L")
        if writable:
            line += f" WRITE set{cap(name)}"
        if signal:
            line += f" NOTIFY {signal}"
        props.append(line + ")")
        decls.append(f"\t{t} {getter}() const;")
        # The WRITE of a sent property is its request signal itself.
        if writable and not (kind == "S" and name != "dnd"):
            decls.append(f"\tvoid set{cap(name)}({arg_type(t)}value);")
        if name not in ("videoDeviceIndex", "downloadFolder"):
            fields.append(f"\t{t} {name}{{}};")
        if signal and signal not in seen_signals:
            seen_signals.add(signal)
            signals.append(f"\tvoid {signal}({t + ' ' + sarg if sarg else ''});")
        if kind == "S":
            argname = "data"
            if name != "dnd":
                signals.append(f"\tvoid set{cap(name)}({t} {argname});")
        if special:
            continue
        impl.append(f"{t} SettingsCore::{getter}() const {{\n\treturn mValues.{name};\n}}\n")
        emit = f"emit {signal}({('value' if sarg else '')});" if signal else ""
        if kind in ("E", "I"):
            if compare == "id":
                same = f"sameId(mValues.{name}, value)"
            else:
                same = f"mValues.{name} == value"
            step = "markEdited();"
            impl.append(
                f"void SettingsCore::set{cap(name)}({arg_type(t)}value) {{\n\tif ({same}) return;\n\tmValues.{name} = value;\n\t{emit}\n\t{step}\n}}\n")
        elif kind == "L":
            impl.append(
                f"void SettingsCore::set{cap(name)}({arg_type(t)}value) {{\n\tif (mValues.{name} == value) return;\n\tmValues.{name} = value;\n\t{emit}\n}}\n")

    header = "// Generated by scripts/dev/settings_mirror.py: do not edit by hand.\n"
    open(os.path.join(folder, "SettingsCoreProperties.inc.cpp"), "w").write(header + "\n" + "\n".join(impl))
    path = os.path.join(folder, "SettingsCore.hpp")
    text = open(path).read()
    for region, lines in (("properties", props), ("accessors", decls), ("signals", signals), ("values", fields)):
        begin, end = f"\t// BEGIN generated {region}\n", f"\t// END generated {region}\n"
        a, b = text.index(begin) + len(begin), text.index(end)
        text = text[:a] + "\n".join(lines) + "\n" + text[b:]
    open(path, "w").write(text)


if __name__ == "__main__":
    main()
