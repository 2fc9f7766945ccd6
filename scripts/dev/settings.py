#!/usr/bin/env python3
"""Every setting of the program, declared once; the code that repeats them is generated from this table.

From one row come: the store's accessors of a plain configuration key (SettingsModel, on the SDK thread), the
mirror's property, accessors, signals and value (SettingsCore, the views' copy on the UI thread), and the mirror's
lists: what it reads from the store, what save writes into it, what undo keeps, what reset and a reload apply,
and its links to the store. The generated code goes to marked regions ("// BEGIN generated NAME" to
"// END generated NAME") of the files below and to the two .inc.cpp files, which are generated whole.

    python3 scripts/dev/settings.py          writes what the table gives
    python3 scripts/dev/settings.py --check  writes nothing; shows what differs and fails (ctest: tree.settings)

Every plain key honours the deployment's lock (K + "/readonly" in K's section): it is read from the lock entry,
its setter writes nothing, and the store's getReadOnlyProperties names the locked ones by their mirror property.

Adding a setting: one row here (where it stands is its property's place), run the script, then use it.

A row: S(name, type, kind, ...). Kinds of the mirror:
  E edited: marks the settings unsaved; reaches the store on save, undo brings the store's value back.
  I edited, and the views may also apply it at once through an l-request (written by hand).
  S sent: writing the property emits its request signal set<Name>; the store applies it and reports back.
  L local: the mirror's own; nothing is stored.
  R read-only: from the store or computed.
  V a value the mirror keeps without a property.
  None: a key of the store alone.
Options:
  key=Key(section, key, form, default, pattern): a plain configuration key whose store accessors are generated.
      Forms: bool (getBool/setBool), int, flag (getInt != 0, setInt 0/1), flagb (getInt != 0, setBool), text.
      Patterns: cf = compare first (no write and no signal for an equal value), always = write and emit every time;
      None: read only.
  store=(getter, setter, signal): the store's names, when not get<Name>/set<Name>/<name>Changed; None: no store.
  signal, arg: the mirror's change signal (None: none) and the name of its argument (None: no argument).
  compare: how a setter compares: "value", "id" (the maps' "id"), "map".
  special: the mirror's getter and setter are written by hand.   field: the member of Values (None: none).
  read: how the mirror reads it from the store `s` (None: not read).
  save, reset, reload: its place in that list (a number; a fraction goes between two; True: after the numbered
      ones), or None: not in it. What save writes is also what the mirror compares with the store's values to
      tell whether anything is left to save. write: what save does ({v} is the value); apply: what reset and reload do.
  undo=False: undo leaves the views' value.   link: "saved", "sent" or None (written by hand in SettingsCoreLinks).
  request=False: a sent setting whose WRITE is a setter of its own.
  note={"save": text, "reset": text, ...}: a comment above its line in that list.
"""
import difflib
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class Key:
    def __init__(self, section, key, form, default, pattern="cf"):
        self.section, self.key, self.form, self.default, self.pattern = section, key, form, default, pattern


DEFAULT = object()


class S:
    def __init__(self, name, type, kind, key=None, store=DEFAULT, signal=DEFAULT, arg=None, compare="value",
                 special=False, field=DEFAULT, read=DEFAULT, save=None, write=None, reset=None, reload=None,
                 apply=None, undo=True, link=DEFAULT, request=True, note=None, constant=False, doc=None):
        cap = name[0].upper() + name[1:]
        self.name, self.type, self.kind, self.key = name, type, kind, key
        self.cap = cap
        if store is DEFAULT:
            store = ("get" + cap, "set" + cap, name + "Changed")
        self.store = store
        if signal is DEFAULT:
            signal = name + "Changed" if kind in ("E", "I", "S", "L", "R") and not constant else None
        self.signal, self.arg, self.compare, self.special = signal, arg, compare, special
        if field is DEFAULT:
            field = name if kind is not None else None
        self.field = field
        if read is DEFAULT:
            read = f"s->{store[0]}()" if store and field else None
        self.read = read
        self.save, self.reset, self.reload = save, reset, reload
        self.write = write if write else (f"s->{store[1]}({{v}});" if store else None)
        if apply is None:
            if kind in ("E", "I", "L"):
                apply = f"set{cap}({{v}});"
            elif kind == "S" and request:
                apply = f"emit set{cap}({{v}});"
        self.apply, self.undo, self.request, self.note = apply, undo, request, note or {}
        if link is DEFAULT:
            link = "saved" if kind == "E" else "sent" if kind == "S" and request else None
        self.link, self.constant, self.doc = link, constant, doc


def key(section, name, form, default, pattern="cf"):
    return Key(section, name, form, default, pattern)


ui = "ui"
DEVICE_LIST = "updateDeviceList(&Values::{f}, &SettingsCore::{f}Changed, {{v}});"
LAYOUT_FROM_STORE = "KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultConferenceLayout()))"
ENCRYPTION_FROM_STORE = "KestrovaEnums::toVariantMap(KestrovaEnums::fromSdk(s->getDefaultMediaEncryption()))"

# The mirror's properties in the order of their index, then the values it keeps without one, then the store's
# own keys.
SETTINGS = [
    S("vfsEnabled", "bool", "E", key(ui, "vfs_enabled", "flag", "false", "always"), save=1, reset=1, reload=1),
    S("videoEnabled", "bool", "E", save=2, reset=2, reload=2),
    S("echoCancellationEnabled", "bool", "E", save=3, reset=3, reload=3),
    S("autoDownloadReceivedFiles", "bool", "E", save=5, reset=5, reload=4),
    S("displayNotificationContent", "bool", "E", key(ui, "display_notification_content", "flag", "true", "always"),
      save=6, reset=6, reload=5),
    S("echoCancellationCalibration", "int", "R", read=None),
    S("automaticallyRecordCallsEnabled", "bool", "E", key(ui, "automatically_record_calls", "flag", "false", "always"),
      save=4, reset=4, reload=6),
    S("captureGraphRunning", "bool", "R", arg="running", read=None),
    S("captureDevices", "QVariantList", "R", arg="devices", reset=7, reload=11,
      apply=DEVICE_LIST.format(f="captureDevices")),
    S("playbackDevices", "QVariantList", "R", arg="devices", reset=8, reload=12,
      apply=DEVICE_LIST.format(f="playbackDevices")),
    S("ringerDevices", "QVariantList", "R", arg="devices", reset=9, reload=13,
      apply=DEVICE_LIST.format(f="ringerDevices")),
    S("conferenceLayouts", "QVariantList", "R", arg="layouts", store=None, reset=14,
      read="KestrovaEnums::toVariantList(QList<ConferenceLayout>{ConferenceLayout::Grid, ConferenceLayout::ActiveSpeaker})",
      apply=DEVICE_LIST.format(f="conferenceLayouts")),
    S("mediaEncryptions", "QVariantList", "R", arg="encryptions", store=None, reset=16,
      read="KestrovaEnums::toVariantList(\n    QList<MediaEncryption>{MediaEncryption::None, MediaEncryption::Srtp, "
           "MediaEncryption::Zrtp, MediaEncryption::Dtls})",
      apply=DEVICE_LIST.format(f="mediaEncryptions")),
    S("playbackGain", "float", "I", arg="gain", save=16, reset=21, reload=22),
    S("captureGain", "float", "I", arg="gain", save=15, reset=20, reload=21),
    S("captureDevice", "QVariantMap", "I", arg="device", compare="id", save=8, reset=10, reload=14),
    S("playbackDevice", "QVariantMap", "I", arg="device", compare="id", save=9, reset=11, reload=15),
    S("ringerDevice", "QVariantMap", "E", arg="device", compare="id", save=7, reset=12, reload=16,
      note={"reset": "Undo brings the ringer device and the ringtone back too."}),
    S("callForwardToAddress", "QString", "E", key(ui, "call_forward_to_address", "text", "", "always"),
      special=True, save=43, reset=52, reload=58),
    S("ipv6Enabled", "bool", "E", save=39, reset=48, reload=8),
    S("hideFps", "bool", "E", key(ui, "hide_fps", "bool", "true"), save=26, reset=34, reload=10),
    S("autoStart", "bool", "E", key(ui, "auto_start", "bool", "false"), special=True, save=40, reset=49, reload=9,
      link=None),
    S("conferenceLayout", "QVariantMap", "I", compare="id", store=None, read=LAYOUT_FROM_STORE, save=11, reset=15,
      reload=17, write="s->setDefaultConferenceLayout(KestrovaEnums::toSdk(ConferenceLayout({v}.value(\"id\").toInt())));"),
    S("mediaEncryption", "QVariantMap", "E", compare="map", store=None, read=ENCRYPTION_FROM_STORE, save=12, reset=17,
      reload=18, link=None,
      write="s->setDefaultMediaEncryption(KestrovaEnums::toSdk(MediaEncryption({v}.value(\"id\").toInt())));"),
    S("mediaEncryptionMandatory", "bool", "E", arg="mandatory", save=13, reset=18, reload=19, link=None),
    S("createEndToEndEncryptedMeetingsAndGroupCalls", "bool", "E",
      key("app", "create_e2e_encrypted_conferences", "bool", "false", "always"), arg="endtoend", save=14, reset=19,
      reload=20),
    S("videoDevices", "QStringList", "R", reset=23, reload=24, apply="updateVideoDevices({v});"),
    S("videoDevice", "QString", "I", save=17, reset=22, reload=23),
    S("videoDeviceIndex", "int", "R", signal="videoDeviceChanged", special=True, field=None),
    S("micVolume", "float", "L", arg="volume", read=None),
    S("logsEnabled", "bool", "E", save=18, reset=24, reload=25),
    S("fullLogsEnabled", "bool", "E", save=19, reset=25, reload=26),
    S("crashReporterEnabled", "bool", "E", save=20, reset=26, reload=27,
      note={"save": "Crash reports keep their own switch: debug logs never turn them on."}),
    S("logsEmail", "QString", "R", signal=None, reload=29, apply="mValues.logsEmail = {v};"),
    S("logsFolder", "QString", "R", signal=None, reset=27, reload=28, apply="updateLogsFolder({v});"),
    S("ringtoneName", "QString", "R", signal="ringtoneChanged", read=None),
    S("ringtonePath", "QString", "E", store=("getRingtone", "setRingtone", "ringtoneChanged"), signal="ringtoneChanged",
      special=True, save=10, reset=13, reload=7),
    S("ringtoneFolder", "QString", "L", signal="ringtoneChanged", read=None),
    S("dnd", "bool", "S", store=("dndEnabled", "enableDnd", "dndChanged"), special=True, request=False, reset=28,
      reload=30, apply="updateDnd({v});"),
    S("isSaved", "bool", "L", arg="saved", special=True, read=None),
    S("showAccountDevices", "bool", "L", arg="show", read=None, reload=32,
      apply="if (hasAccount) setShowAccountDevices({v});"),
    S("disableChatFeature", "bool", "S", key(ui, "disable_chat_feature", "bool", "false"), save=21, reset=29,
      reload=36),
    S("disableMeetingsFeature", "bool", "S", key(ui, "disable_meetings_feature", "flagb", "false", "always"), save=22,
      reset=30, reload=37),
    S("disableBroadcastFeature", "bool", "S", key(ui, "disable_broadcast_feature", "bool", "true"), save=23, reset=31,
      reload=38),
    S("hideSettings", "bool", "S", key(ui, "hide_settings", "bool", "false"), save=24, reset=32, reload=39),
    S("hideAccountSettings", "bool", "S", key(ui, "hide_account_settings", "bool", "false"), save=25, reset=33,
      reload=40),
    S("disableCallRecordings", "bool", "S", key(ui, "disable_call_recordings_feature", "bool", "false"), save=27,
      reset=35, reload=41),
    S("assistantHideCreateAccount", "bool", "S", key(ui, "assistant_hide_create_account", "bool", "false"), save=28,
      reset=36, reload=42),
    S("assistantDisableQrCode", "bool", "S", key(ui, "assistant_disable_qr_code", "bool", "true"), save=29, reset=37,
      reload=43),
    S("assistantHideThirdPartyAccount", "bool", "S", key(ui, "assistant_hide_third_party_account", "bool", "false"),
      save=30, reset=38, reload=44),
    S("hideSipAddresses", "bool", "S", key(ui, "hide_sip_addresses", "bool", "false"), save=31, reset=39, reload=45),
    S("darkModeAllowed", "bool", "S", key(ui, "dark_mode_allowed", "bool", "false"), save=32, reset=40, reload=46),
    S("maxAccount", "int", "S", key(ui, "max_account", "int", "0"), save=33, reset=41, reload=47),
    S("assistantGoDirectlyToThirdPartySipAccountLogin", "bool", "S",
      key(ui, "assistant_go_directly_to_third_party_sip_account_login", "bool", "false"), save=34, reset=42, reload=48),
    S("assistantThirdPartySipAccountDomain", "QString", "S",
      key(ui, "assistant_third_party_sip_account_domain", "text", ""), save=35, reset=43, reload=49),
    S("assistantThirdPartySipAccountTransport", "QString", "S",
      key(ui, "assistant_third_party_sip_account_transport", "text", "TLS"), save=36, reset=44, reload=50),
    S("exitOnClose", "bool", "S", key(ui, "exit_on_close", "bool", "false"), save=37, reset=45, reload=51),
    S("syncLdapContacts", "bool", "S", key(ui, "sync_ldap_contacts", "bool", "false"), save=38, reset=46, reload=52),
    S("configLocale", "QString", "S", key(ui, "locale", "text", ""), save=41, reset=50, reload=53),
    # The stored text; the property's READ computes the folder the views show.
    S("downloadFolder", "QString", "S", key(ui, "download_folder", "text", ""), special=True,
      field="downloadFolderStored", save=42, reset=51, reload=54),
    S("shortcutCount", "int", "L", key(ui, "shortcut_count", "int", "0"), undo=False, link=None),
    S("shortcuts", "QVariantList", "L", undo=False, link=None),
    S("callToneIndicationsEnabled", "bool", "S", undo=False, reload=55),
    S("disableCommandLine", "bool", "S", key(ui, "disable_command_line", "bool", "false"), undo=False, reload=57),
    S("commandLine", "QString", "S", key(ui, "command_line", "text", ""), undo=False, reload=56),
    S("emojiFont", "QFont", "R", signal=None, reload=33, apply="mValues.emojiFont = {v};"),
    S("textMessageFont", "QFont", "R", signal=None, reload=34, apply="mValues.textMessageFont = {v};"),
    S("themeMainColor", "QString", "S", key(ui, "theme_main_color", "text", "orange"), undo=False, reload=59),
    S("themeAboutPictureUrl", "QString", "S", key(ui, "theme_about_picture_url", "text", ""), undo=False, reload=60),
    S("defaultDomain", "QString", "R", constant=True, special=True, reload=31, apply="mValues.defaultDomain = {v};",
      doc="The service's own SIP domain, where accounts of the service are created."),
    S("readOnlyProperties", "QStringList", "R", reset=True, reload=True, apply="updateReadOnlyProperties({v});",
      doc="The properties the deployment locked (\"/readonly\" entries): the views show them disabled."),
    # Kept by the mirror without a property.
    S("checkForUpdateAvailable", "bool", "V", store=None, read="SettingsModel::isCheckForUpdateAvailable()", reload=35,
      apply="mValues.checkForUpdateAvailable = {v};"),
    S("cardDAVMinCharResearch", "int", "V", key("carddav_0", "min_characters", "int", "0", "always"),
      field="cardDAVMinCharForResearch", reset=47, apply="updateCardDAVMinChar({v});"),
    # The store's alone.
    S("usernameOnlyForLdapLookupsInCalls", "bool", None, key(ui, "username_only_for_ldap_lookups_in_calls", "bool", "false")),
    S("usernameOnlyForCardDAVLookupsInCalls", "bool", None,
      key(ui, "username_only_for_carddav_lookups_in_calls", "bool", "false")),
    S("systrayNotificationBlinkEnabled", "bool", None, key(ui, "systray_notification_blink", "flag", "true", None),
      store=("isSystrayNotificationBlinkEnabled", None, None)),
    S("systrayNotificationFiltered", "bool", None, key(ui, "systray_notification_filtered", "flag", "false", None),
      store=("isSystrayNotificationFiltered", None, None)),
    S("systrayNotificationGlobal", "bool", None, key(ui, "systray_notification_global", "flag", "true", None),
      store=("isSystrayNotificationGlobal", None, None)),
    S("emojiFontSize", "int", None, key(ui, "emoji_font_size", "int", "10", None), store=("getEmojiFontSize", None, None)),
    S("textMessageFontSize", "int", None, key(ui, "text_message_font_size", "int", "10", None),
      store=("getTextMessageFontSize", None, None)),
]

MIRROR_KINDS = ("E", "I", "S", "L", "R")
GENERATED = "// Generated by scripts/dev/settings.py from its table: do not edit by hand.\n"


def arg_type(t):
    return t + " " if t in ("bool", "int", "float") else f"const {t} &"


def ordered(rows, list_name):
    ranked = [(getattr(r, list_name), i, r) for i, r in enumerate(rows) if getattr(r, list_name) not in (None, False)]
    numbered = sorted((rank, i, r) for rank, i, r in ranked if rank is not True)
    appended = [(rank, i, r) for rank, i, r in ranked if rank is True]
    return [r for _, _, r in numbered + appended]


# The store's plain keys (SettingsModel).

def key_read(k):
    s = f'"{k.section}"'
    name = f'getEntryFullName({s}, "{k.key}")'
    if k.form == "bool":
        return f'mConfig->getBool({s}, {name}, {k.default})'
    if k.form in ("flag", "flagb"):
        return f'mConfig->getInt({s}, {name}, {1 if k.default == "true" else 0}) != 0'
    if k.form == "int":
        return f'mConfig->getInt({s}, {name}, {k.default})'
    return f'Utils::fromSdkString(mConfig->getString({s}, {name}, "{k.default}"))'


def key_write(k):
    s = f'"{k.section}"'
    if k.form in ("bool", "flagb"):
        return f'mConfig->setBool({s}, "{k.key}", value);'
    if k.form == "flag":
        return f'mConfig->setInt({s}, "{k.key}", value ? 1 : 0);'
    if k.form == "int":
        return f'mConfig->setInt({s}, "{k.key}", value);'
    return f'mConfig->setString({s}, "{k.key}", Utils::toSdkString(value));'


def store_keys():
    decl, signals, impl = [], [], []
    for r in SETTINGS:
        if not r.key:
            continue
        getter, setter, signal = r.store
        t, k = r.type, r.key
        decl.append(f"{t} {getter}() const;")
        impl.append(f"{t} SettingsModel::{getter}() const {{\n\treturn {key_read(k)};\n}}\n")
        if k.pattern is None:
            continue
        decl.append(f"void {setter}({arg_type(t)}value);")
        signals.append(f"void {signal}({t} value);")
        check = f'\tif (isReadOnly("{k.section}", "{k.key}")) return;\n'
        check += f"\tif ({getter}() == value) return;\n" if k.pattern == "cf" else ""
        impl.append(f"void SettingsModel::{setter}({arg_type(t)}value) {{\n{check}\t{key_write(k)}\n"
                    f"\temit {signal}(value);\n}}\n")
    locked = [f'\tif (isReadOnly("{r.key.section}", "{r.key.key}")) out << QStringLiteral("{r.name}");'
              for r in SETTINGS if r.key and r.key.pattern is not None]
    decl.append("QStringList getReadOnlyProperties() const;")
    impl.append("QStringList SettingsModel::getReadOnlyProperties() const {\n\tQStringList out;\n" + "\n".join(locked)
                + "\n\treturn out;\n}\n")
    return decl, signals, GENERATED + "\n" + "\n".join(impl)


# The mirror (SettingsCore).

def mirror():
    props, decls, signals, fields, impl = [], [], [], [], []
    seen = set()
    for r in SETTINGS:
        t = r.type
        if r.field:
            fields.append(f"{t} {r.field}{{}};")
        if r.kind not in MIRROR_KINDS:
            continue
        getter = "get" + r.cap
        writable = r.kind in ("E", "I", "S", "L")
        if r.doc:
            props.append(f"// {r.doc}")
        line = f"Q_PROPERTY({t} {r.name} READ {getter}"
        if writable:
            line += f" WRITE set{r.cap}"
        if r.signal:
            line += f" NOTIFY {r.signal}"
        if r.constant:
            line += " CONSTANT"
        props.append(line + ")")
        if r.special and r.constant:
            continue  # declared by hand, beside its value
        decls.append(f"{t} {getter}() const;")
        if writable and not (r.kind == "S" and r.request):
            decls.append(f"void set{r.cap}({arg_type(t)}value);")
        if r.signal and r.signal not in seen:
            seen.add(r.signal)
            signals.append(f"void {r.signal}({t + ' ' + r.arg if r.arg else ''});")
        if r.kind == "S" and r.request:
            signals.append(f"void set{r.cap}({t} data);")
        if r.special:
            continue
        impl.append(f"{t} SettingsCore::{getter}() const {{\n\treturn mValues.{r.field};\n}}\n")
        emit = f"emit {r.signal}({'value' if r.arg else ''});" if r.signal else ""
        if r.kind in ("E", "I"):
            same = f"sameId(mValues.{r.field}, value)" if r.compare == "id" else f"mValues.{r.field} == value"
            impl.append(f"void SettingsCore::set{r.cap}({arg_type(t)}value) {{\n\tif ({same}) return;\n"
                        f"\tmValues.{r.field} = value;\n\t{emit}\n\tmarkEdited();\n}}\n")
        elif r.kind == "L":
            impl.append(f"void SettingsCore::set{r.cap}({arg_type(t)}value) {{\n\tif (mValues.{r.field} == value) return;\n"
                        f"\tmValues.{r.field} = value;\n\t{emit}\n}}\n")
    return props, decls, signals, fields, GENERATED + "\n" + "\n".join(impl)


def lines_of(statement):
    return statement.split("\n")


def mirror_lists():
    reads = []
    for r in SETTINGS:
        if r.read:
            reads += lines_of(f"v.{r.field} = {r.read};")
    def listed(name, statement):
        out = []
        for r in ordered(SETTINGS, name):
            if name in r.note:
                out.append(f"// {r.note[name]}")
            out += lines_of(statement(r))
        return out

    saves = listed("save", lambda r: r.write.format(v=f"v.{r.field}"))
    kept = [f"v.{r.field} = base.{r.field};" for r in SETTINGS if not r.undo and r.read]
    resets = listed("reset", lambda r: r.apply.format(v=f"o.{r.field}"))
    reloads = listed("reload", lambda r: r.apply.format(v=f"r.{r.field}"))
    links = []
    for r in SETTINGS:
        if r.link == "saved":
            links.append(f"saved(&S::{r.store[2]}, &Values::{r.field}, [](C *c, {r.type} v) {{ c->set{r.cap}(v); }});")
    for r in SETTINGS:
        if r.link == "sent":
            links.append(f"stored(&S::{r.store[2]}, [](C *c, {r.type} v) {{ c->updateSent(&Values::{r.field}, "
                         f"&C::{r.signal}, v); }});")
    for r in SETTINGS:
        if r.link == "sent":
            links.append(f"link.relayToModel(&C::set{r.cap}, &S::{r.store[1]});")
    # What is compared with the store to tell the unsaved edits, and what a store report brings into that copy.
    compared = []
    reported = []
    for r in ordered(SETTINGS, "save"):
        f = r.field
        same = f"sameId(a.{f}, b.{f})" if r.compare == "id" else f"a.{f} == b.{f}"
        compared.append(f"if (!({same})) return false;")
        changed = f"sameId(before.{f}, mValues.{f})" if r.compare == "id" else f"before.{f} == mValues.{f}"
        reported.append(f"if (!({changed})) mStored.{f} = mValues.{f};")
    return reads, saves, kept, resets, reloads, links, compared, reported


# Files.

def with_regions(path, regions):
    text = open(os.path.join(ROOT, path), encoding="utf-8").read()
    lines = text.split("\n")
    for name, body in regions.items():
        begin = next(i for i, l in enumerate(lines) if l.strip().startswith(f"// BEGIN generated {name}"))
        end = next(i for i, l in enumerate(lines) if l.strip() == f"// END generated {name}")
        indent = lines[begin][: len(lines[begin]) - len(lines[begin].lstrip())]
        lines[begin + 1 : end] = [indent + l if l else l for l in body]
    return "\n".join(lines)


def outputs():
    key_decl, key_signals, key_impl = store_keys()
    props, decls, signals, fields, mirror_impl = mirror()
    reads, saves, kept, resets, reloads, links, compared, reported = mirror_lists()
    return {
        "src/model/setting/SettingsModel.hpp": with_regions(
            "src/model/setting/SettingsModel.hpp", {"keys": key_decl, "key signals": key_signals}),
        "src/model/setting/SettingsKeys.inc.cpp": key_impl,
        "src/core/setting/SettingsCore.hpp": with_regions(
            "src/core/setting/SettingsCore.hpp",
            {"properties": props, "accessors": decls, "signals": signals, "values": fields}),
        "src/core/setting/SettingsCoreProperties.inc.cpp": mirror_impl,
        "src/core/setting/SettingsCore.cpp": with_regions(
            "src/core/setting/SettingsCore.cpp", {"reads": reads, "compared": compared, "reported": reported}),
        "src/core/setting/SettingsCoreSync.cpp": with_regions(
            "src/core/setting/SettingsCoreSync.cpp",
            {"saves": saves, "kept on undo": kept, "resets": resets, "reloads": reloads}),
        "src/core/setting/SettingsCoreLinks.cpp": with_regions("src/core/setting/SettingsCoreLinks.cpp", {"links": links}),
    }


def main():
    check = "--check" in sys.argv[1:]
    drifted = []
    for path, text in outputs().items():
        full = os.path.join(ROOT, path)
        old = open(full, encoding="utf-8").read() if os.path.exists(full) else ""
        if old == text:
            continue
        if check:
            drifted.append(path)
            sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), text.splitlines(True),
                                                       f"{path} (as it is)", f"{path} (from the table)"))
        else:
            open(full, "w", encoding="utf-8").write(text)
            print(f"wrote {path}")
    if drifted:
        print(f"\n{len(drifted)} file(s) differ from scripts/dev/settings.py: edit the table, not the generated code, "
              "then run python3 scripts/dev/settings.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
