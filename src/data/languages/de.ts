<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>AbstractSettingsLayout</name>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>save_settings_accessible_name</source>
            <translation>%1-Einstellungen speichern</translation>
        </message>
    </context>
    <context>
        <name>AbstractSettingsMenu</name>
        <message>
            <source>back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_do_not_save</source>
            <translation>Nicht speichern</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_message</source>
            <translation>Sie haben ungespeicherte Änderungen. Wenn Sie diese Seite verlassen, gehen sie verloren. Möchten Sie sie vor dem Fortfahren speichern?</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_title</source>
            <translation>Ungespeicherte Änderungen</translation>
        </message>
    </context>
    <context>
        <name>AbstractWindow</name>
        <message>
            <source>call_transfer_to_call_party_toast</source>
            <translation>Der Anruf ist bereits mit %1 verbunden: Wählen Sie jemand anderen, an den er weitergeleitet werden soll</translation>
        </message>
        <message>
            <source>fps_counter</source>
            <translation>%1 FPS</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>AccountCore</name>
        <message>
            <source>drawer_menu_account_connection_status_cleared</source>
            <translation>Deaktiviert</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_connected</source>
            <translation>Verbunden</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_failed</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_progress</source>
            <translation>Verbindung wird hergestellt…</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_refreshing</source>
            <translation>Wird aktualisiert…</translation>
        </message>
        <message>
            <source>manage_account_status_cleared_summary</source>
            <translation>Konto deaktiviert, Sie erhalten keine Anrufe oder Nachrichten.</translation>
        </message>
        <message>
            <source>manage_account_status_connected_summary</source>
            <translation>Sie sind online und erreichbar.</translation>
        </message>
        <message>
            <source>manage_account_status_failed_summary</source>
            <translation>Verbindungsfehler, prüfen Sie Ihre Einstellungen.</translation>
        </message>
    </context>
    <context>
        <name>AccountDeviceList</name>
        <message>
            <source>manage_account_no_address_error_message</source>
            <translation>Dieses Konto hat keine SIP-Adresse</translation>
        </message>
        <message>
            <source>manage_account_no_device_found_error_message</source>
            <translation>Fehler beim Abrufen der Geräte</translation>
        </message>
    </context>
    <context>
        <name>AccountDevicesPane</name>
        <message>
            <source>device_last_updated_time_no_info</source>
            <translation>Keine Angabe</translation>
        </message>
        <message>
            <source>error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>manage_account_device_last_connection</source>
            <translation>Letzte Anmeldung:</translation>
        </message>
        <message>
            <source>manage_account_device_remove</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>manage_account_device_remove_confirm_dialog</source>
            <translation>%1 löschen?</translation>
        </message>
    </context>
    <context>
        <name>AccountManager</name>
        <message>
            <source>assistant_account_add_error</source>
            <translation>Das Konto konnte nicht hinzugefügt werden.</translation>
        </message>
        <message>
            <source>assistant_account_creation_address_error</source>
            <translation>Der Dienst hat für das neue Konto eine ungültige SIP-Adresse geliefert</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_address_error</source>
            <translation>Der Dienst hat eine ungültige Bestätigungsadresse geliefert</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_timeout_error</source>
            <translation>Das Konto wurde nicht rechtzeitig bestätigt, bitte versuchen Sie es erneut</translation>
        </message>
        <message>
            <source>assistant_account_login_address_configuration_error</source>
            <translation>Die Adresse konnte nicht konfiguriert werden: `%1`.</translation>
        </message>
        <message>
            <source>assistant_account_login_already_connected_error</source>
            <translation>Das Konto ist bereits verbunden</translation>
        </message>
        <message>
            <source>assistant_account_login_error</source>
            <translation>Fehler beim Verbinden</translation>
        </message>
        <message>
            <source>assistant_account_login_forbidden_error</source>
            <translation>Benutzername und Passwort stimmen nicht überein</translation>
        </message>
        <message>
            <source>assistant_account_login_no_registrar_error</source>
            <translation>Kein SIP-Server antwortet für diese Domain</translation>
        </message>
        <message>
            <source>assistant_account_login_outbound_proxy_uri_error</source>
            <translation>Die Outbound-Proxy-URI ist ungültig. Bitte stellen Sie sicher, dass sie folgendem Format entspricht: sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; ist optional)</translation>
        </message>
        <message>
            <source>assistant_account_login_params_configuration_error</source>
            <translation>Die Kontoeinstellungen konnten nicht konfiguriert werden.</translation>
        </message>
        <message>
            <source>assistant_account_login_proxy_address_error</source>
            <translation>Die Proxy-Adresse konnte nicht erstellt werden. Bitte überprüfen Sie den Domainnamen.</translation>
        </message>
        <message>
            <source>assistant_account_login_registrar_uri_error</source>
            <translation>Die Registrar-URI ist ungültig. Bitte stellen Sie sicher, dass sie folgendem Format entspricht: sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; ist optional)</translation>
        </message>
        <message>
            <source>assistant_account_login_timeout_error</source>
            <translation>Der SIP-Server hat nicht rechtzeitig geantwortet</translation>
        </message>
        <message>
            <source>assistant_account_login_unknown_user_error</source>
            <translation>Der Server kennt diesen Benutzernamen nicht</translation>
        </message>
    </context>
    <context>
        <name>AccountModel</name>
        <message>
            <source>account_params_not_written_error_message</source>
            <translation>Die Kontoeinstellungen konnten nicht gespeichert werden: %1</translation>
        </message>
        <message>
            <source>account_registration_error_certificate</source>
            <translation>Das Zertifikat des Servers konnte nicht überprüft werden</translation>
        </message>
        <message>
            <source>account_registration_error_credentials</source>
            <translation>Falscher Benutzername oder falsches Passwort</translation>
        </message>
        <message>
            <source>account_registration_error_no_answer</source>
            <translation>Der Server hat nicht geantwortet</translation>
        </message>
        <message>
            <source>account_registration_error_not_found</source>
            <translation>Server nicht gefunden</translation>
        </message>
        <message>
            <source>set_account_params_refused_error_message</source>
            <translation>Die Kontoeinstellungen konnten nicht geändert werden, der Wert %1 wurde abgelehnt</translation>
        </message>
        <message>
            <source>set_audio_conference_factory_address_failed_error_message</source>
            <translation>Die Adresse des Besprechungsservers konnte nicht festgelegt werden, Erstellen der Adresse aus %1 fehlgeschlagen</translation>
        </message>
        <message>
            <source>set_conference_factory_address_failed_error_message</source>
            <translation>Die Adresse des Unterhaltungsservers konnte nicht festgelegt werden, Erstellen der Adresse aus %1 fehlgeschlagen</translation>
        </message>
        <message>
            <source>set_mwi_server_address_failed_error_message</source>
            <translation>Die Adresse des Mailbox-Servers konnte nicht festgelegt werden, Erstellen der Adresse aus %1 fehlgeschlagen</translation>
        </message>
        <message>
            <source>set_outbound_proxy_uri_failed_error_message</source>
            <translation>Die URI des ausgehenden Proxys konnte nicht aus der Adresse %1 festgelegt werden. Bitte prüfen Sie, dass sie folgendem Format entspricht: sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; ist optional)</translation>
        </message>
        <message>
            <source>set_server_address_failed_error_message</source>
            <translation>Die Serveradresse konnte nicht festgelegt werden, Erstellen der Adresse aus %1 fehlgeschlagen</translation>
        </message>
        <message>
            <source>set_voicemail_address_failed_error_message</source>
            <translation>Die Mailbox-Adresse konnte nicht festgelegt werden, Erstellen der Adresse aus %1 fehlgeschlagen</translation>
        </message>
    </context>
    <context>
        <name>AccountPresenceSection</name>
        <message>
            <source>presence_not_published</source>
            <translation>Ihr Status wird mit diesem Konto nicht veröffentlicht</translation>
        </message>
        <message>
            <source>presence_note_placeholder</source>
            <translation>Präsenznotiz</translation>
        </message>
        <message>
            <source>presence_note_publish</source>
            <translation>Veröffentlichen</translation>
        </message>
        <message>
            <source>presence_reset_to_automatic</source>
            <translation>Zurück zur automatischen Präsenz</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsGeneralLayout</name>
        <message>
            <source>account_settings_sip_address_copied_error_message</source>
            <translation>Fehler beim Kopieren Ihrer SIP-Adresse</translation>
        </message>
        <message>
            <source>account_settings_sip_address_copied_message</source>
            <translation>Ihre SIP-Adresse wurde in die Zwischenablage kopiert</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Kopiert</translation>
        </message>
        <message>
            <source>error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>manage_account_add_picture</source>
            <translation>Bild hinzufügen</translation>
        </message>
        <message>
            <source>manage_account_delete</source>
            <translation>Mein Konto trennen</translation>
        </message>
        <message>
            <source>manage_account_delete_message</source>
            <translation>Ihr Konto wird aus diesem Kestrova-Client entfernt, Sie bleiben aber auf Ihren anderen Clients angemeldet</translation>
        </message>
        <message>
            <source>manage_account_details_subtitle</source>
            <translation>Bearbeiten Sie Ihre Kontoinformationen.</translation>
        </message>
        <message>
            <source>manage_account_details_title</source>
            <translation>Details</translation>
        </message>
        <message>
            <source>manage_account_devices_subtitle</source>
            <translation>Die Liste der mit Ihrem Konto verbundenen Geräte. Sie können Geräte entfernen, die Sie nicht mehr verwenden.</translation>
        </message>
        <message>
            <source>manage_account_devices_title</source>
            <translation>Ihre Geräte</translation>
        </message>
        <message>
            <source>manage_account_dialog_remove_account_message</source>
            <translation>Wenn Sie Ihr Konto endgültig löschen möchten, besuchen Sie: https://account.kestrova.example</translation>
        </message>
        <message>
            <source>manage_account_dialog_remove_account_title</source>
            <translation>Vom Konto abmelden?</translation>
        </message>
        <message>
            <source>manage_account_edit_picture</source>
            <translation>Bild bearbeiten</translation>
        </message>
        <message>
            <source>manage_account_international_prefix</source>
            <translation>Internationale Vorwahl*</translation>
        </message>
        <message>
            <source>manage_account_remove_picture</source>
            <translation>Bild löschen</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>SIP-Adresse</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Anzeigename</translation>
        </message>
        <message>
            <source>sip_address_display_name_explaination</source>
            <translation>Der Name, den Ihre Kontakte bei der Kommunikation sehen.</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsPage</name>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mein Konto</translation>
        </message>
        <message>
            <source>settings_account_title</source>
            <translation>Kontoeinstellungen</translation>
        </message>
        <message>
            <source>settings_general_title</source>
            <translation>Allgemein</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsParametersLayout</name>
        <message>
            <source>account_settings_audio_video_conference_factory_uri_title</source>
            <translation>URI des Videokonferenzservers</translation>
        </message>
        <message>
            <source>account_settings_avpf_title</source>
            <translation>AVPF</translation>
        </message>
        <message>
            <source>account_settings_bundle_mode_title</source>
            <translation>Bundle-Modus</translation>
        </message>
        <message>
            <source>account_settings_conference_factory_uri_title</source>
            <translation>URI des Konferenzservers</translation>
        </message>
        <message>
            <source>account_settings_enable_ice_title</source>
            <translation>ICE aktivieren</translation>
        </message>
        <message>
            <source>account_settings_expire_title</source>
            <translation>Ablauf (in Sekunden)</translation>
        </message>
        <message>
            <source>account_settings_kepa_server_url_title</source>
            <translation>URL des Kepa-Servers</translation>
        </message>
        <message>
            <source>account_settings_mwi_uri_title</source>
            <translation>URI des Voicemail-Servers</translation>
        </message>
        <message>
            <source>account_settings_registrar_uri_title</source>
            <translation>Registrar-URI</translation>
        </message>
        <message>
            <source>account_settings_sip_proxy_url_title</source>
            <translation>URI des ausgehenden SIP-Proxys</translation>
        </message>
        <message>
            <source>account_settings_stun_server_url_title</source>
            <translation>Adresse des STUN-Servers</translation>
        </message>
        <message>
            <source>account_settings_voicemail_uri_title</source>
            <translation>Voicemail-URI</translation>
        </message>
        <message>
            <source>contact_editor_saved_changes_toast</source>
            <translation>Änderungen gespeichert</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>login_proxy_server_url_tooltip</source>
            <translation>Ist dieses Feld ausgefüllt, wird der ausgehende Proxy automatisch aktiviert. Lassen Sie es leer, um ihn zu deaktivieren.</translation>
        </message>
        <message>
            <source>mwi_server_address_tooltip</source>
            <translation>Adresse des MWI-Servers, der SIP-Benachrichtigungen für neue Sprachnachrichten sendet</translation>
        </message>
        <message>
            <source>settings_account_title</source>
            <translation>Kontoeinstellungen</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>voicemail_address_tooltip</source>
            <translation>SIP-Adresse, die beim Klick auf die Voicemail-Taste gewählt wird</translation>
        </message>
    </context>
    <context>
        <name>AccountSwitcher</name>
        <message>
            <source>account_switcher_accessible_name</source>
            <translation>Konten und Präsenz</translation>
        </message>
        <message>
            <source>account_switcher_default_account</source>
            <translation>Standardkonto</translation>
        </message>
        <message>
            <source>account_switcher_manage_account</source>
            <translation>Konto verwalten</translation>
        </message>
        <message>
            <source>drawer_menu_add_account</source>
            <translation>Konto hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>ActiveSpeakerLayout</name>
        <message>
            <source>conference_screen_shared_by</source>
            <translation>%1 teilt den Bildschirm</translation>
        </message>
    </context>
    <context>
        <name>AddParticipantsForm</name>
        <message numerus="yes">
            <source>add_participant_selected_count</source>
            <translation>
                <numerusform>%1 ausgewählter Teilnehmer</numerusform>
                <numerusform>%1 ausgewählte Teilnehmer</numerusform>
            </translation>
        </message>
        <message>
            <source>contact_list_empty</source>
            <translation>Noch keine Kontakte</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Kein Ergebnis…</translation>
        </message>
        <message>
            <source>remove_participant_accessible_name</source>
            <translation>Teilnehmer %1 entfernen</translation>
        </message>
        <message>
            <source>search_bar_search_contacts_placeholder</source>
            <translation>Kontakte suchen</translation>
        </message>
    </context>
    <context>
        <name>AddressChooserPopup</name>
        <message>
            <source>contact_dialog_pick_phone_number_or_sip_address_title</source>
            <translation>Wählen Sie eine SIP-Nummer oder -Adresse</translation>
        </message>
    </context>
    <context>
        <name>AdvancedSettingsLayout</name>
        <message>
            <source>download_apply_remote_provisioning_accessible_name</source>
            <translation>Fernkonfiguration herunterladen und anwenden</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>settings_advanced_audio_codecs_title</source>
            <translation>Audio-Codecs</translation>
        </message>
        <message>
            <source>settings_advanced_auto_start_title</source>
            <translation>%1 automatisch starten</translation>
        </message>
        <message>
            <source>settings_advanced_codec_not_available</source>
            <translation>Kann nicht installiert werden: Diese Version kann den Download des Codecs nicht prüfen</translation>
        </message>
        <message>
            <source>settings_advanced_download_apply_remote_provisioning</source>
            <translation>Herunterladen und anwenden</translation>
        </message>
        <message>
            <source>settings_advanced_hide_fps_title</source>
            <translation>FPS ausblenden</translation>
        </message>
        <message>
            <source>settings_advanced_invalid_url_message</source>
            <translation>Ungültiges URL-Format</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_mandatory_title</source>
            <translation>Medienverschlüsselung erzwingen</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_network_note</source>
            <translation>Netzwerkkonten verschlüsseln ihre Anrufe nur mit SRTP über TLS: ZRTP und DTLS-SRTP sind für sie nicht verfügbar.</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_title</source>
            <translation>Medienverschlüsselung</translation>
        </message>
        <message>
            <source>settings_advanced_remote_provisioning_url</source>
            <translation>URL der Fernkonfiguration</translation>
        </message>
        <message>
            <source>settings_advanced_video_codecs_title</source>
            <translation>Video-Codecs</translation>
        </message>
        <message>
            <source>settings_remote_provisioning_title</source>
            <translation>Fernkonfiguration</translation>
        </message>
        <message>
            <source>settings_security_title</source>
            <translation>Sicherheit / Verschlüsselung</translation>
        </message>
        <message>
            <source>settings_system_title</source>
            <translation>System</translation>
        </message>
    </context>
    <context>
        <name>AllContactListView</name>
        <message>
            <source>car_favorites_contacts_title</source>
            <translation>Favoriten</translation>
        </message>
        <message>
            <source>generic_address_picker_contacts_list_title</source>
            <translation>Kontakte</translation>
        </message>
        <message>
            <source>generic_address_picker_suggestions_list_title</source>
            <translation>Vorschläge</translation>
        </message>
    </context>
    <context>
        <name>App</name>
        <message>
            <source>application_description</source>
            <translation>Ein freies und quelloffenes SIP-Videotelefon.</translation>
        </message>
        <message>
            <source>check_for_update</source>
            <translation>Nach Aktualisierungen suchen</translation>
        </message>
        <message>
            <source>command_line_arg_order</source>
            <translation>Einen Befehl über die Kommandozeile an die Anwendung senden</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch</source>
            <translation>Die abzurufende Konfigurationsdatei von kestrova-varno angeben. Sie wird mit der aktuellen Konfiguration zusammengeführt.</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch_arg</source>
            <translation>URL, Pfad oder Datei</translation>
        </message>
        <message>
            <source>command_line_option_log_to_stdout</source>
            <translation>Debug-Informationen auf der Standardausgabe ausgeben</translation>
        </message>
        <message>
            <source>command_line_option_minimized</source>
            <translation>Minimiert starten</translation>
        </message>
        <message>
            <source>command_line_option_print_app_logs_only</source>
            <translation>Nur die Protokolle der Anwendung ausgeben</translation>
        </message>
        <message>
            <source>command_line_option_show_app_version</source>
            <translation>Version der Anwendung anzeigen</translation>
        </message>
        <message>
            <source>command_line_option_show_help</source>
            <translation>Diese Hilfe anzeigen</translation>
        </message>
        <message>
            <source>command_line_unknown_command</source>
            <translation>Unbekannter Befehl: %1. Aufruf: %2</translation>
        </message>
        <message>
            <source>configuration_error_detail</source>
            <translation>nicht erreichbar</translation>
        </message>
        <message>
            <source>hide_action</source>
            <translation>Ausblenden</translation>
        </message>
        <message>
            <source>info_popup_configuration_failed_message</source>
            <translation>Fernkonfiguration fehlgeschlagen: %1</translation>
        </message>
        <message>
            <source>info_popup_error_checking_update</source>
            <translation>Bei der Suche nach Aktualisierungen ist ein Fehler aufgetreten. Versuchen Sie es später erneut oder wenden Sie sich an den Support.</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_message</source>
            <translation>Eine neue Version (%1) ist verfügbar. %2</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_title</source>
            <translation>Neue Version verfügbar</translation>
        </message>
        <message>
            <source>info_popup_new_version_download_label</source>
            <translation>Herunterladen</translation>
        </message>
        <message>
            <source>info_popup_storage_read_only_message</source>
            <translation>Ihr Nachrichtenverlauf kann nicht geschrieben werden (%1). Er wird weiterhin angezeigt, aber neue Nachrichten können nicht gespeichert werden und werden nicht gesendet.</translation>
        </message>
        <message>
            <source>info_popup_storage_set_aside_message</source>
            <translation>Ihr Nachrichtenverlauf konnte nicht gelesen werden. Er wurde als %1 beiseitegelegt und ein neuer Verlauf wurde begonnen.</translation>
        </message>
        <message>
            <source>info_popup_storage_unavailable_message</source>
            <translation>Ihr Nachrichtenverlauf kann nicht geöffnet werden (%1). Er kann nicht angezeigt werden, und neue Nachrichten können nicht gespeichert werden und werden nicht gesendet.</translation>
        </message>
        <message>
            <source>info_popup_storage_write_failed_message</source>
            <translation>Eine Nachricht konnte nicht gespeichert werden (%1). Nachrichten, die nicht gespeichert werden können, werden nicht gesendet: Geben Sie Speicherplatz frei und senden Sie sie dann erneut.</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_message</source>
            <translation>Ihre Version ist aktuell</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_title</source>
            <translation>Aktuell</translation>
        </message>
        <message>
            <source>instance_command_too_long</source>
            <translation>Kestrova-varno läuft bereits, aber der Befehl ist zu lang für die Übergabe (höchstens %1 KiB).</translation>
        </message>
        <message>
            <source>instance_not_answering</source>
            <translation>Kestrova-varno läuft bereits, antwortet aber nicht: Der Befehl wurde nicht übergeben.</translation>
        </message>
        <message>
            <source>mark_all_read_action</source>
            <translation>Alles als gelesen markieren</translation>
        </message>
        <message>
            <source>quit_action</source>
            <translation>Beenden</translation>
        </message>
        <message>
            <source>remote_provisioning_dialog</source>
            <translation>Möchten Sie die Fernkonfiguration von dieser Adresse herunterladen und anwenden?</translation>
        </message>
        <message>
            <source>show_action</source>
            <translation>Anzeigen</translation>
        </message>
    </context>
    <context>
        <name>AuthenticationDialog</name>
        <message>
            <source>account_settings_dialog_invalid_password_message</source>
            <translation>Die Anmeldung für das Konto %1 ist fehlgeschlagen. Sie können Ihr Passwort erneut eingeben oder Ihre Kontoeinstellungen prüfen.</translation>
        </message>
        <message>
            <source>account_settings_dialog_invalid_password_title</source>
            <translation>Anmeldung erforderlich</translation>
        </message>
        <message>
            <source>assistant_account_login</source>
            <translation>Verbindung</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Bitte geben Sie ein Passwort ein</translation>
        </message>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Bestätigen</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Passwort</translation>
        </message>
    </context>
    <context>
        <name>CallCore</name>
        <message>
            <source>call_record_end_message</source>
            <translation>Aufnahme beendet</translation>
        </message>
        <message>
            <source>call_record_error_title</source>
            <translation>Aufnahme fehlgeschlagen</translation>
        </message>
        <message>
            <source>call_record_saved_in_file_message</source>
            <translation>Die Aufnahme wurde in der Datei gespeichert: %1</translation>
        </message>
        <message>
            <source>call_record_start_failed_message</source>
            <translation>Der Anruf konnte nicht aufgenommen werden.</translation>
        </message>
        <message>
            <source>call_stats_bandwidth_label</source>
            <translation>Bandbreite: %1 %2 kbit/s %3 %4 kbit/s</translation>
        </message>
        <message>
            <source>call_stats_codec_label</source>
            <translation>Codec: %1 / %2 kHz</translation>
        </message>
        <message>
            <source>call_stats_fps_label</source>
            <translation>BpS: %1 %2 %3 %4</translation>
        </message>
        <message>
            <source>call_stats_jitter_buffer_label</source>
            <translation>Jitter-Puffer: %1 ms</translation>
        </message>
        <message>
            <source>call_stats_loss_rate_label</source>
            <translation>Verlustrate: %1% %2%</translation>
        </message>
        <message>
            <source>call_stats_resolution_label</source>
            <translation>Videoauflösung: %1 %2 %3 %4</translation>
        </message>
        <message>
            <source>media_encryption_dtls</source>
            <translation>DTLS</translation>
        </message>
        <message>
            <source>media_encryption_none</source>
            <translation>Nichts</translation>
        </message>
        <message>
            <source>media_encryption_post_quantum</source>
            <translation>Post-quantum ZRTP</translation>
        </message>
        <message>
            <source>media_encryption_srtp</source>
            <translation>SRTP</translation>
        </message>
    </context>
    <context>
        <name>CallDetailsPanel</name>
        <message>
            <source>call_audio_incoming</source>
            <translation>Eingehender Anruf</translation>
        </message>
        <message>
            <source>call_forwarded_history</source>
            <translation>Weitergeleiteter Anruf</translation>
        </message>
        <message>
            <source>call_history_options_accessible_name</source>
            <translation>Optionen des Anrufverlaufs</translation>
        </message>
        <message>
            <source>call_outgoing</source>
            <translation>Ausgehender Anruf</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>menu_add_address_to_contacts</source>
            <translation>Zu Kontakten hinzufügen</translation>
        </message>
        <message>
            <source>menu_copy_sip_address</source>
            <translation>SIP-Adresse kopieren</translation>
        </message>
        <message>
            <source>menu_delete_history</source>
            <translation>Verlauf löschen</translation>
        </message>
        <message>
            <source>menu_see_existing_contact</source>
            <translation>Kontakt anzeigen</translation>
        </message>
        <message>
            <source>notification_missed_call_title</source>
            <translation>Verpasster Anruf</translation>
        </message>
        <message>
            <source>sip_address_copied_to_clipboard_message</source>
            <translation>Die Adresse wurde in die Zwischenablage kopiert</translation>
        </message>
        <message>
            <source>sip_address_copied_to_clipboard_toast</source>
            <translation>SIP-Adresse kopiert</translation>
        </message>
        <message>
            <source>sip_address_copy_to_clipboard_error</source>
            <translation>Fehler beim Kopieren der Adresse</translation>
        </message>
    </context>
    <context>
        <name>CallForwardSettingsLayout</name>
        <message>
            <source>settings_call_forward_activate_subtitle</source>
            <translation>Anrufe an die Mailbox oder eine Nummer / SIP-Adresse weiterleiten</translation>
        </message>
        <message>
            <source>settings_call_forward_activate_title</source>
            <translation>Anrufe weiterleiten</translation>
        </message>
        <message>
            <source>settings_call_forward_address_cannot_be_empty</source>
            <translation>Eine Nummer oder SIP-Adresse ist erforderlich</translation>
        </message>
        <message>
            <source>settings_call_forward_address_invalid</source>
            <translation>Keine gültige Nummer oder SIP-Adresse: Anrufe können nicht dorthin weitergeleitet werden</translation>
        </message>
        <message>
            <source>settings_call_forward_destination_choose</source>
            <translation>Anrufe weiterleiten an:</translation>
        </message>
        <message>
            <source>settings_call_forward_no_voicemail</source>
            <translation>Ihr Konto hat keine Mailbox-Adresse: Anrufe können nicht an die Mailbox weitergeleitet werden</translation>
        </message>
        <message>
            <source>settings_call_forward_sipaddress_placeholder</source>
            <translation>Max.mustermann</translation>
        </message>
        <message>
            <source>settings_call_forward_sipaddress_title</source>
            <translation>Nummer / SIP-Adresse:</translation>
        </message>
        <message>
            <source>settings_call_forward_to_sipaddress</source>
            <translation>Nummer / SIP-Adresse</translation>
        </message>
        <message>
            <source>settings_call_forward_to_voicemail</source>
            <translation>Mailbox</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryLayout</name>
        <message>
            <source>contact_call_action</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>contact_message_action</source>
            <translation>Nachricht</translation>
        </message>
        <message>
            <source>contact_video_call_action</source>
            <translation>Videoanruf</translation>
        </message>
        <message>
            <source>meeting_info_join_title</source>
            <translation>Besprechung beitreten</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryListView</name>
        <message>
            <source>call_name_accessible_button</source>
            <translation>%1 anrufen</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryPanel</name>
        <message>
            <source>call_forward_to_address_info</source>
            <translation>Anrufe weiterleiten an: </translation>
        </message>
        <message>
            <source>call_forward_to_address_info_voicemail</source>
            <translation>Mailbox</translation>
        </message>
        <message>
            <source>call_history_call_list_title</source>
            <translation>Anrufe</translation>
        </message>
        <message>
            <source>call_history_list_options_accessible_name</source>
            <translation>Optionen des Anrufverlaufs</translation>
        </message>
        <message>
            <source>call_search_in_history</source>
            <translation>Anruf suchen</translation>
        </message>
        <message>
            <source>create_new_call_accessible_name</source>
            <translation>Neuen Anruf starten</translation>
        </message>
        <message>
            <source>history_list_empty_history</source>
            <translation>Keine Anrufe im Verlauf</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Kein Ergebnis gefunden…</translation>
        </message>
        <message>
            <source>menu_delete_history</source>
            <translation>Verlauf löschen</translation>
        </message>
    </context>
    <context>
        <name>CallLayout</name>
        <message>
            <source>call_ended_by_remote</source>
            <translation>Ihr Gesprächspartner hat den Anruf beendet</translation>
        </message>
        <message>
            <source>call_ended_by_user</source>
            <translation>Sie haben den Anruf beendet</translation>
        </message>
        <message>
            <source>conference_call_empty</source>
            <translation>Warten auf weitere Teilnehmer…</translation>
        </message>
        <message>
            <source>conference_share_link_title</source>
            <translation>Link teilen</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Kopiert</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copied_to_clipboard</source>
            <translation>Der Besprechungslink wurde in die Zwischenablage kopiert</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copy_failed</source>
            <translation>Der Besprechungslink konnte nicht in die Zwischenablage kopiert werden</translation>
        </message>
        <message>
            <source>meeting_event_conference_destroyed</source>
            <translation>Sie haben die Besprechung verlassen</translation>
        </message>
    </context>
    <context>
        <name>CallList</name>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_popup_merge_calls_failed_message</source>
            <translation>Die Anrufe konnten nicht zusammengeführt werden!</translation>
        </message>
        <message>
            <source>local_group_call</source>
            <translation>Lokaler Gruppenanruf</translation>
        </message>
        <message>
            <source>remote_group_call</source>
            <translation>Entfernter Gruppenanruf</translation>
        </message>
    </context>
    <context>
        <name>CallListView</name>
        <message>
            <source>call</source>
            <translation>Anruf</translation>
        </message>
        <message>
            <source>end_call_name_accessible_name</source>
            <translation>Anruf %1 beenden</translation>
        </message>
        <message>
            <source>meeting</source>
            <translation>Besprechung</translation>
        </message>
        <message>
            <source>ongoing_call_or_meeting</source>
            <translation>%1 läuft</translation>
        </message>
        <message>
            <source>pause_call_name_accessible_name</source>
            <translation>Anruf %1 halten</translation>
        </message>
        <message>
            <source>paused_call_or_meeting</source>
            <translation>%1 gehalten</translation>
        </message>
        <message>
            <source>resume_call_name_accessible_name</source>
            <translation>Anruf %1 fortsetzen</translation>
        </message>
        <message>
            <source>transfer_call_name_accessible_name</source>
            <translation>Anruf %1 weiterleiten</translation>
        </message>
    </context>
    <context>
        <name>CallModel</name>
        <message>
            <source>call_error_declined_by_user_toast</source>
            <translation>Sie haben den Anruf abgelehnt</translation>
        </message>
        <message>
            <source>call_error_do_not_disturb_toast</source>
            <translation>Der Benutzer möchte nicht gestört werden</translation>
        </message>
        <message>
            <source>call_error_forbidden_resource_toast</source>
            <translation>403 : Verbotene Ressource</translation>
        </message>
        <message>
            <source>call_error_forwarded_toast</source>
            <translation>Anruf weitergeleitet</translation>
        </message>
        <message>
            <source>call_error_gone_toast</source>
            <translation>Diese Adresse ist nicht mehr vergeben</translation>
        </message>
        <message>
            <source>call_error_incompatible_media_params_toast</source>
            <translation>Der Benutzer kann Ihren Anruf nicht annehmen</translation>
        </message>
        <message>
            <source>call_error_io_error_toast</source>
            <translation>Dienst nicht verfügbar oder Netzwerkfehler</translation>
        </message>
        <message>
            <source>call_error_meeting_cancelled_toast</source>
            <translation>Dieses Meeting wurde abgesagt: Beitreten ist nicht möglich</translation>
        </message>
        <message>
            <source>call_error_missed_toast</source>
            <translation>Verpasster Anruf</translation>
        </message>
        <message>
            <source>call_error_no_response_toast</source>
            <translation>Keine Antwort</translation>
        </message>
        <message>
            <source>call_error_not_answered_toast</source>
            <translation>Zeitüberschreitung der Anfrage</translation>
        </message>
        <message>
            <source>call_error_server_timeout_toast</source>
            <translation>Zeitüberschreitung des Servers</translation>
        </message>
        <message>
            <source>call_error_temporarily_unavailable_toast</source>
            <translation>Vorübergehend nicht verfügbar</translation>
        </message>
        <message>
            <source>call_error_transferred_toast</source>
            <translation>Anruf übergeben</translation>
        </message>
        <message>
            <source>call_error_user_busy_toast</source>
            <translation>Der Benutzer ist beschäftigt</translation>
        </message>
        <message>
            <source>call_error_user_declined_toast</source>
            <translation>Der Benutzer hat den Anruf abgelehnt</translation>
        </message>
        <message>
            <source>call_error_user_not_found_toast</source>
            <translation>Der Benutzer wurde nicht gefunden</translation>
        </message>
    </context>
    <context>
        <name>CallPage</name>
        <message>
            <source>call_action_start_group_call</source>
            <translation>Starten</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Neuer Anruf</translation>
        </message>
        <message>
            <source>call_history_empty_title</source>
            <translation>Leerer Anrufverlauf</translation>
        </message>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Gruppenanruf</translation>
        </message>
        <message>
            <source>history_call_start_title</source>
            <translation>Neuer Anruf</translation>
        </message>
        <message>
            <source>history_dialog_delete_all_call_logs_message</source>
            <translation>Der Anrufverlauf wird endgültig gelöscht.</translation>
        </message>
        <message>
            <source>history_dialog_delete_all_call_logs_title</source>
            <translation>Anrufverlauf löschen?</translation>
        </message>
        <message>
            <source>history_dialog_delete_call_logs_message</source>
            <translation>Der Anrufverlauf mit diesem Benutzer wird endgültig gelöscht.</translation>
        </message>
        <message>
            <source>history_dialog_delete_call_logs_title</source>
            <translation>Anrufverlauf löschen?</translation>
        </message>
        <message>
            <source>return_to_call_history_accessible_name</source>
            <translation>Zurück zum Anrufverlauf</translation>
        </message>
    </context>
    <context>
        <name>CallSettingsLayout</name>
        <message>
            <source>choose_ringtone_file_accessible_name</source>
            <translation>Klingeltondatei wählen</translation>
        </message>
        <message>
            <source>settings_call_devices_subtitle</source>
            <translation>Sie können Audioausgabegeräte, Mikrofon und Kamera ändern.</translation>
        </message>
        <message>
            <source>settings_call_devices_title</source>
            <translation>Geräte</translation>
        </message>
        <message>
            <source>settings_call_enable_tones_subtitle</source>
            <translation>Töne aktivieren</translation>
        </message>
        <message>
            <source>settings_call_enable_tones_title</source>
            <translation>Töne</translation>
        </message>
        <message>
            <source>settings_calls_auto_record_title</source>
            <translation>Automatische Anrufaufzeichnung aktivieren</translation>
        </message>
        <message>
            <source>settings_calls_change_ringtone_title</source>
            <translation>Klingelton ändern</translation>
        </message>
        <message>
            <source>settings_calls_command_line_title</source>
            <translation>Befehl bei eingehendem Anruf</translation>
        </message>
        <message>
            <source>settings_calls_command_line_title_place_holder</source>
            <translation>firefox "https://www.example.org/contacts?user=$1&amp;name=$2"</translation>
        </message>
        <message>
            <source>settings_calls_current_ringtone_filename</source>
            <translation>Aktueller Klingelton:</translation>
        </message>
        <message>
            <source>settings_calls_echo_canceller_subtitle</source>
            <translation>Verhindert, dass Ihr Gesprächspartner ein Echo hört</translation>
        </message>
        <message>
            <source>settings_calls_echo_canceller_title</source>
            <translation>Echounterdrückung</translation>
        </message>
        <message>
            <source>settings_calls_enable_video_title</source>
            <translation>Video aktivieren</translation>
        </message>
    </context>
    <context>
        <name>CallSettingsPanel</name>
        <message>
            <source>close_name_panel_accessible_button</source>
            <translation>Bereich %1 schließen</translation>
        </message>
    </context>
    <context>
        <name>CallStatistics</name>
        <message>
            <source>call_stats_audio_title</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>call_stats_video_title</source>
            <translation>Video</translation>
        </message>
    </context>
    <context>
        <name>CallsWindow</name>
        <message>
            <source>add</source>
            <translation>Hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowBanner</name>
        <message>
            <source>call_remote_recording</source>
            <translation>%1 zeichnet den Anruf auf</translation>
        </message>
        <message>
            <source>call_stop_recording</source>
            <translation>Aufnahme beenden</translation>
        </message>
        <message>
            <source>call_stop_screen_sharing</source>
            <translation>Beenden</translation>
        </message>
        <message>
            <source>call_user_is_recording</source>
            <translation>Sie zeichnen den Anruf auf</translation>
        </message>
        <message>
            <source>conference_remote_is_recording</source>
            <translation>Jemand zeichnet die Besprechung auf</translation>
        </message>
        <message>
            <source>conference_user_is_recording</source>
            <translation>Sie zeichnen die Besprechung auf</translation>
        </message>
        <message>
            <source>conference_user_is_sharing_screen</source>
            <translation>Sie teilen Ihren Bildschirm</translation>
        </message>
        <message>
            <source>stop_recording_accessible_name</source>
            <translation>Aufnahme beenden</translation>
        </message>
        <message>
            <source>stop_screen_sharing_accessible_name</source>
            <translation>Bildschirmfreigabe beenden</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowCloseGuard</name>
        <message>
            <source>call_close_window_dialog_message</source>
            <translation>Das Fenster wird geschlossen. Dadurch werden alle laufenden Anrufe beendet.</translation>
        </message>
        <message>
            <source>call_close_window_dialog_title</source>
            <translation>Alle laufenden Anrufe beenden?</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowConnectedButtons</name>
        <message>
            <source>call_action_pause_call</source>
            <translation>Anruf halten</translation>
        </message>
        <message>
            <source>call_action_resume_call</source>
            <translation>Anruf fortsetzen</translation>
        </message>
        <message>
            <source>call_action_start_new_call_hint</source>
            <translation>Neuen Anruf starten</translation>
        </message>
        <message>
            <source>call_action_transfer_call</source>
            <translation>Anruf weiterleiten</translation>
        </message>
        <message>
            <source>call_action_transfer_unavailable</source>
            <translation>Das Weiterleiten eines Anrufs über einen SIP-Server ist noch nicht verfügbar</translation>
        </message>
        <message>
            <source>call_display_call_list_hint</source>
            <translation>Anrufliste anzeigen</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowControlBar</name>
        <message>
            <source>call_action_end_call</source>
            <translation>Anruf beenden</translation>
        </message>
        <message>
            <source>call_activate_microphone</source>
            <translation>Mikrofon einschalten</translation>
        </message>
        <message>
            <source>call_activate_video_hint</source>
            <translation>Video einschalten</translation>
        </message>
        <message>
            <source>call_deactivate_microphone</source>
            <translation>Mikrofon stummschalten</translation>
        </message>
        <message>
            <source>call_deactivate_video_hint</source>
            <translation>Video ausschalten</translation>
        </message>
        <message>
            <source>call_manage_participants_hint</source>
            <translation>Teilnehmer verwalten</translation>
        </message>
        <message>
            <source>call_more_options_hint</source>
            <translation>Weitere Optionen…</translation>
        </message>
        <message>
            <source>call_open_chat_hint</source>
            <translation>Unterhaltung öffnen…</translation>
        </message>
        <message>
            <source>call_share_screen_hint</source>
            <translation>Bildschirm teilen…</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowEnding</name>
        <message>
            <source>conference_join_failed</source>
            <translation>Dem Meeting konnte nicht beigetreten werden</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowHeader</name>
        <message>
            <source>call_dir</source>
            <translation>%1 Anruf</translation>
        </message>
        <message>
            <source>call_ended</source>
            <translation>Anruf beendet</translation>
        </message>
        <message>
            <source>call_paused</source>
            <translation>Anruf gehalten</translation>
        </message>
        <message>
            <source>call_paused_by_remote</source>
            <translation>Anruf von der Gegenseite gehalten</translation>
        </message>
        <message>
            <source>call_stats_title</source>
            <translation>Statistiken</translation>
        </message>
        <message>
            <source>conference_paused</source>
            <translation>Besprechung gehalten</translation>
        </message>
        <message>
            <source>open_statistic_panel_accessible_name</source>
            <translation>Statistikbereich öffnen</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowIncomingButtons</name>
        <message>
            <source>call_action_accept</source>
            <translation>Annehmen</translation>
        </message>
        <message>
            <source>call_action_accept_with_video</source>
            <translation>Mit Video annehmen</translation>
        </message>
        <message>
            <source>call_action_decline</source>
            <translation>Ablehnen</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowJoin</name>
        <message>
            <source>conference_error_empty_uri</source>
            <translation>Die Besprechung konnte wegen eines Adressfehlers nicht beginnen.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowOptionsMenu</name>
        <message>
            <source>call_action_change_conference_layout</source>
            <translation>Layout ändern</translation>
        </message>
        <message>
            <source>call_action_full_screen</source>
            <translation>Vollbildmodus</translation>
        </message>
        <message>
            <source>call_action_go_to_settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>call_action_record</source>
            <translation>Anruf aufnehmen</translation>
        </message>
        <message>
            <source>call_action_show_dialer</source>
            <translation>Wähltastatur</translation>
        </message>
        <message>
            <source>call_action_stop_recording</source>
            <translation>Aufnahme beenden</translation>
        </message>
        <message>
            <source>call_activate_speaker_hint</source>
            <translation>Lautsprecher einschalten</translation>
        </message>
        <message>
            <source>call_deactivate_speaker_hint</source>
            <translation>Lautsprecher stummschalten</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowPanelPages</name>
        <message>
            <source>Merger tous les appels</source>
            <translation>Alle Anrufe zusammenführen</translation>
        </message>
        <message>
            <source>call_action_change_layout</source>
            <translation>Layout ändern</translation>
        </message>
        <message>
            <source>call_action_go_to_calls_list</source>
            <translation>Anrufliste</translation>
        </message>
        <message>
            <source>call_action_go_to_settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>call_action_merge_unavailable</source>
            <translation>Das Zusammenführen von Anrufen über einen SIP-Server ist noch nicht verfügbar</translation>
        </message>
        <message>
            <source>call_action_show_dialer</source>
            <translation>Wähltastatur</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Neuer Anruf</translation>
        </message>
        <message>
            <source>call_encryption_title</source>
            <translation>Verschlüsselung</translation>
        </message>
        <message>
            <source>call_stats_title</source>
            <translation>Statistiken</translation>
        </message>
        <message>
            <source>call_transfer_current_call_title</source>
            <translation>%1 weiterleiten an…</translation>
        </message>
        <message>
            <source>conference_action_screen_sharing</source>
            <translation>Bildschirm teilen</translation>
        </message>
        <message>
            <source>conference_participants_list_title</source>
            <translation>Teilnehmer (%1)</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowParticipantsPage</name>
        <message>
            <source>conference_participants_list_title</source>
            <translation>Teilnehmer (%1)</translation>
        </message>
        <message>
            <source>conference_share_link_title</source>
            <translation>Besprechungslink teilen</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Kopiert</translation>
        </message>
        <message numerus="yes">
            <source>group_call_participant_selected</source>
            <translation>
                <numerusform>%1 ausgewählter Teilnehmer</numerusform>
                <numerusform>%1 ausgewählte Teilnehmer</numerusform>
            </translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copied_to_clipboard</source>
            <translation>Der Besprechungslink wurde in die Zwischenablage kopiert</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copy_failed</source>
            <translation>Der Besprechungslink konnte nicht in die Zwischenablage kopiert werden</translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Teilnehmer hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowSecurity</name>
        <message>
            <source>call_can_be_trusted_toast</source>
            <translation>Gerät vertrauenswürdig</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowSecurityState</name>
        <message>
            <source>call_not_encrypted</source>
            <translation>Unverschlüsselter Anruf</translation>
        </message>
        <message>
            <source>call_srtp_point_to_point_encrypted</source>
            <translation>Punkt-zu-Punkt verschlüsselter Anruf</translation>
        </message>
        <message>
            <source>call_waiting_for_encryption_info</source>
            <translation>Warten auf Verschlüsselung</translation>
        </message>
        <message>
            <source>call_zrtp_end_to_end_encrypted</source>
            <translation>Ende-zu-Ende verschlüsselter Anruf</translation>
        </message>
        <message>
            <source>call_zrtp_sas_validation_required</source>
            <translation>Überprüfung erforderlich</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowTransfer</name>
        <message>
            <source>call_transfer_failed_toast</source>
            <translation>Weiterleitung fehlgeschlagen</translation>
        </message>
        <message>
            <source>call_transfer_in_progress_toast</source>
            <translation>Weiterleitung läuft, bitte warten</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowTransferPage</name>
        <message>
            <source>call_transfer_confirm_dialog_message</source>
            <translation>Sie sind dabei, %1 an %2 weiterzuleiten.</translation>
        </message>
        <message>
            <source>call_transfer_confirm_dialog_tittle</source>
            <translation>Weiterleitung bestätigen</translation>
        </message>
        <message>
            <source>call_transfer_current_call_title</source>
            <translation>%1 weiterleiten an…</translation>
        </message>
    </context>
    <context>
        <name>CarddavSettingsLayout</name>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_synchronization_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Passwort</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_cleartext_details</source>
            <translation>Jeder auf dem Übertragungsweg könnte es lesen. Eine https-Adresse schützt es.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_cleartext_message</source>
            <translation>Das Passwort würde unverschlüsselt an %1 übertragen. Trotzdem senden?</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_error</source>
            <translation>Prüfen Sie, ob alle Angaben eingetragen sind.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_url_error</source>
            <translation>Die Server-URL ist ungültig: Geben Sie eine Adresse wie https://dav.example.org/contacts/ ein. Es wurde nichts gespeichert.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_synchronization_error_message</source>
            <translation>Synchronisationsfehler: %1</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_synchronization_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_realm_title</source>
            <translation>Authentifizierungsbereich</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_server_url_title</source>
            <translation>Server-URL</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_subtitle</source>
            <translation>Fügen Sie ein CardDAV-Adressbuch hinzu, um Ihre Kestrova-Kontakte mit einem Adressbuch eines Drittanbieters abzugleichen.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_synchronization_success_message</source>
            <translation>Das CardDAV-Adressbuch ist synchronisiert.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_title</source>
            <translation>CardDAV-Adressbuch</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_use_as_default_title</source>
            <translation>Neue Kontakte hier speichern</translation>
        </message>
        <message>
            <source>settings_contacts_delete_carddav_server_title</source>
            <translation>CardDAV-Adressbuch löschen?</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Anzeigename</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Benutzername</translation>
        </message>
    </context>
    <context>
        <name>ChangeLayoutForm</name>
        <message>
            <source>conference_layout_active_speaker</source>
            <translation>Aktiver Sprecher</translation>
        </message>
        <message>
            <source>conference_layout_audio_only</source>
            <translation>Nur Audio</translation>
        </message>
        <message>
            <source>conference_layout_grid</source>
            <translation>Raster</translation>
        </message>
    </context>
    <context>
        <name>ChatAudioContent</name>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_voice_message_error_message</source>
            <translation>Sprachnachricht konnte nicht erstellt werden: Fehler im Rekorder</translation>
        </message>
    </context>
    <context>
        <name>ChatCore</name>
        <message>
            <source>info_popup_error_delete_chat</source>
            <translation>Die Unterhaltung konnte nicht gelöscht werden</translation>
        </message>
        <message>
            <source>info_popup_error_delete_history</source>
            <translation>Der Nachrichtenverlauf konnte nicht gelöscht werden</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_toast_deleted_message_history</source>
            <translation>Der Nachrichtenverlauf wurde gelöscht</translation>
        </message>
        <message>
            <source>info_toast_deleted_title</source>
            <translation>Gelöscht</translation>
        </message>
    </context>
    <context>
        <name>ChatDroppableTextArea</name>
        <message>
            <source>cannot_record_while_in_call_tooltip</source>
            <translation>Während eines Anrufs kann keine Nachricht aufgenommen werden</translation>
        </message>
        <message>
            <source>chat_text_only_files_tooltip</source>
            <translation>Dateien brauchen den Chat-Server des Demodienstes: Diese Unterhaltung überträgt nur Text</translation>
        </message>
        <message>
            <source>chat_text_only_voice_tooltip</source>
            <translation>Sprachnachrichten brauchen den Chat-Server des Demodienstes: Diese Unterhaltung überträgt nur Text</translation>
        </message>
        <message>
            <source>chat_view_send_area_placeholder_text</source>
            <translation>Sag etwas…</translation>
        </message>
        <message>
            <source>chat_voice_message_creation_error</source>
            <translation>Die Sprachnachricht konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>ChatListView</name>
        <message>
            <source>chat_list_delete_chat_popup_message</source>
            <translation>Diese Unterhaltung und alle ihre Nachrichten werden gelöscht. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>chat_list_delete_chat_popup_title</source>
            <translation>Unterhaltung löschen?</translation>
        </message>
        <message>
            <source>chat_list_leave_chat_popup_message</source>
            <translation>Sie können in dieser Unterhaltung keine Nachrichten mehr senden oder empfangen. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>chat_list_leave_chat_popup_title</source>
            <translation>Unterhaltung verlassen?</translation>
        </message>
        <message>
            <source>chat_message_draft_sending_text</source>
            <translation>Entwurf: %1</translation>
        </message>
        <message>
            <source>chat_message_is_writing_info</source>
            <translation>%1 schreibt…</translation>
        </message>
        <message>
            <source>chat_room_delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>chat_room_leave</source>
            <translation>Verlassen</translation>
        </message>
        <message>
            <source>chat_room_mark_as_read</source>
            <translation>Als gelesen markieren</translation>
        </message>
        <message>
            <source>chat_room_mute</source>
            <translation>Stummschalten</translation>
        </message>
        <message>
            <source>chat_room_unmute</source>
            <translation>Ton einschalten</translation>
        </message>
    </context>
    <context>
        <name>ChatMessage</name>
        <message>
            <source>chat_message_forwarded</source>
            <translation>Weitergeleitet</translation>
        </message>
        <message>
            <source>chat_message_remote_replied</source>
            <translation>%1 hat geantwortet auf</translation>
        </message>
        <message>
            <source>chat_message_remote_replied_to</source>
            <translation>%1 hat %2 geantwortet</translation>
        </message>
        <message>
            <source>chat_message_user_replied</source>
            <translation>Sie haben geantwortet</translation>
        </message>
        <message>
            <source>chat_message_user_replied_to</source>
            <translation>Sie haben %1 geantwortet</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageActions</name>
        <message>
            <source>chat_message_copied_to_clipboard_title</source>
            <translation>Kopiert</translation>
        </message>
        <message>
            <source>chat_message_copied_to_clipboard_toast</source>
            <translation>in der Zwischenablage</translation>
        </message>
        <message>
            <source>chat_message_copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>chat_message_copy_selection</source>
            <translation>Auswahl kopieren</translation>
        </message>
        <message>
            <source>chat_message_delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>chat_message_forward</source>
            <translation>Weiterleiten</translation>
        </message>
        <message>
            <source>chat_message_reception_info</source>
            <translation>Empfangsinfo</translation>
        </message>
        <message>
            <source>chat_message_reply</source>
            <translation>Antworten</translation>
        </message>
        <message>
            <source>chat_message_send_again</source>
            <translation>Erneut senden</translation>
        </message>
        <message>
            <source>chat_text_only_reactions_tooltip</source>
            <translation>Reaktionen brauchen den Chat-Server des Demodienstes: Diese Unterhaltung überträgt nur Text</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentCore</name>
        <message>
            <source>download_file_default_error</source>
            <translation>Fehler beim Herunterladen der Datei %1</translation>
        </message>
        <message>
            <source>info_popup_error_titile</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>popup_open_file_error_does_not_exist_message</source>
            <translation>Datei konnte nicht geöffnet werden: unbekannter Pfad %1</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentList</name>
        <message numerus="yes">
            <source>popup_error_file_too_big_message</source>
            <translation>
                <numerusform>%n Datei wurde ignoriert, da sie die maximale Größe überschreitet. (Größenlimit=%2)</numerusform>
                <numerusform>%n Dateien wurden ignoriert, da sie die maximale Größe überschreiten. (Größenlimit=%2)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>popup_error_max_files_count_message</source>
            <translation>
                <numerusform>Sie können höchstens 12 Dateien auf einmal senden. %n Datei wurde ignoriert</numerusform>
                <numerusform>Sie können höchstens 12 Dateien auf einmal senden. %n Dateien wurden ignoriert</numerusform>
            </translation>
        </message>
        <message>
            <source>popup_error_nb_files_not_found_message</source>
            <translation>%1 Dateien wurden nicht gefunden</translation>
        </message>
        <message>
            <source>popup_error_path_does_not_exist_message</source>
            <translation>Datei nicht gefunden: %1</translation>
        </message>
        <message>
            <source>popup_error_title</source>
            <translation>Fehler beim Hinzufügen der Datei</translation>
        </message>
        <message>
            <source>popup_error_unsupported_file_message</source>
            <translation>Kein unterstützter MIME-Typ für: `%1`.</translation>
        </message>
        <message>
            <source>popup_error_unsupported_files_message</source>
            <translation>Kein unterstützter MIME-Typ für %1 Dateien.</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentModel</name>
        <message>
            <source>download_error_object_doesnt_exist</source>
            <translation>Interner Fehler: Die zu diesem Inhalt gehörende Nachricht existiert nicht mehr!</translation>
        </message>
        <message>
            <source>download_file_error_file_transfer_unavailable</source>
            <translation>Diese Datei wurde bereits heruntergeladen und ist nicht mehr auf dem Server. Ihr Gesprächspartner muss sie erneut senden, wenn Sie sie erhalten möchten</translation>
        </message>
        <message>
            <source>download_file_error_no_safe_file_path</source>
            <translation>Kein sicherer Dateipfad möglich für: %1</translation>
        </message>
        <message>
            <source>download_file_error_not_written</source>
            <translation>Die Datei %1 konnte nicht geschrieben werden: %2</translation>
        </message>
        <message>
            <source>download_file_error_null_name</source>
            <translation>Der Inhalt hat keinen Namen und kann nicht heruntergeladen werden!</translation>
        </message>
        <message>
            <source>download_file_error_unable_to_download</source>
            <translation>Die Datei des Eintrags %1 kann nicht heruntergeladen werden</translation>
        </message>
        <message>
            <source>download_file_server_error</source>
            <translation>Fehler beim Herunterladen des Inhalts: %1</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageCore</name>
        <message>
            <source>all_reactions_label</source>
            <translation>Reaktionen</translation>
        </message>
        <message>
            <source>info_popup_error_delete_message</source>
            <translation>Die Nachricht konnte nicht gelöscht werden</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_toast_deleted_message</source>
            <translation>Die Nachricht wurde gelöscht</translation>
        </message>
        <message>
            <source>info_toast_deleted_title</source>
            <translation>Gelöscht</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageInvitationBubble</name>
        <message>
            <source>ics_bubble_description_title</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>ics_bubble_join</source>
            <translation>Beitreten</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_cancelled</source>
            <translation>Das Meeting wurde abgesagt</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_modified</source>
            <translation>Das Meeting wurde geändert</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_time_range</source>
            <translation>von %1 bis %2 (UTC%3)</translation>
        </message>
        <message numerus="yes">
            <source>ics_bubble_participants</source>
            <translation>
                <numerusform>%1 Teilnehmer</numerusform>
                <numerusform>%1 Teilnehmer</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>ChatMessagesListNotice</name>
        <message>
            <source>chat_message_list_encrypted_header_message</source>
            <translation>Die Nachrichten dieser Unterhaltung sind Ende-zu-Ende-verschlüsselt.
Nur Ihr Gegenüber kann sie entschlüsseln.</translation>
        </message>
        <message>
            <source>chat_message_list_encrypted_header_title</source>
            <translation>Ende-zu-Ende-verschlüsselter Chat</translation>
        </message>
        <message>
            <source>chat_message_list_not_encrypted_header_message</source>
            <translation>Die Nachrichten sind nicht Ende-zu-Ende-verschlüsselt, 
 teilen Sie keine vertraulichen Informationen!</translation>
        </message>
        <message>
            <source>unencrypted_conversation_warning</source>
            <translation>Diese Unterhaltung ist nicht verschlüsselt!</translation>
        </message>
    </context>
    <context>
        <name>ChatMessagesListView</name>
        <message>
            <source>chat_message_delete_dialog_message</source>
            <translation>Sie wird aus dieser Unterhaltung entfernt.</translation>
        </message>
        <message>
            <source>chat_message_delete_dialog_title</source>
            <translation>Diese Nachricht löschen?</translation>
        </message>
        <message>
            <source>chat_message_is_writing_info</source>
            <translation>%1 schreibt…</translation>
        </message>
        <message>
            <source>info_popup_first_result_message</source>
            <translation>Erstes Ergebnis erreicht</translation>
        </message>
        <message>
            <source>info_popup_last_result_message</source>
            <translation>Letztes Ergebnis erreicht</translation>
        </message>
        <message>
            <source>info_popup_no_result_message</source>
            <translation>Kein Ergebnis gefunden</translation>
        </message>
        <message>
            <source>popup_info_find_message_title</source>
            <translation>Nachricht suchen</translation>
        </message>
    </context>
    <context>
        <name>ChatPage</name>
        <message>
            <source>chat_action_start_group_chat</source>
            <translation>Erstellen</translation>
        </message>
        <message>
            <source>chat_action_start_new_chat</source>
            <translation>Neue Unterhaltung</translation>
        </message>
        <message>
            <source>chat_creation_in_progress</source>
            <translation>Unterhaltung wird erstellt…</translation>
        </message>
        <message>
            <source>chat_empty_title</source>
            <translation>Keine Unterhaltung</translation>
        </message>
        <message>
            <source>chat_start_group_chat_title</source>
            <translation>Neue Gruppe</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Neue Unterhaltung</translation>
        </message>
        <message>
            <source>info_popup_chatroom_creation_failed</source>
            <translation>Die Unterhaltung konnte nicht erstellt werden!</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_chat_creation_failed_message</source>
            <translation>Erstellung fehlgeschlagen</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>loading_popup_chatroom_creation_pending_message</source>
            <translation>Die Unterhaltung wird erstellt...</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>ChatPageList</name>
        <message>
            <source>chat_list_empty_history</source>
            <translation>Keine Unterhaltung im Verlauf</translation>
        </message>
        <message>
            <source>chat_list_options_accessible_name</source>
            <translation>Optionen der Unterhaltungsliste</translation>
        </message>
        <message>
            <source>chat_list_title</source>
            <translation>Unterhaltungen</translation>
        </message>
        <message>
            <source>chat_search_in_history</source>
            <translation>Unterhaltung suchen</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Neue Unterhaltung</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Kein Ergebnis…</translation>
        </message>
        <message>
            <source>menu_mark_all_as_read</source>
            <translation>Alle als gelesen markieren</translation>
        </message>
    </context>
    <context>
        <name>ChatSettingsLayout</name>
        <message>
            <source>settings_chat_attached_files_auto_download_subtitle</source>
            <translation>Empfangene Dateien in Unterhaltungen automatisch herunterladen</translation>
        </message>
        <message>
            <source>settings_chat_attached_files_auto_download_title</source>
            <translation>Automatischer Download</translation>
        </message>
        <message>
            <source>settings_chat_attached_files_title</source>
            <translation>Angehängte Dateien</translation>
        </message>
        <message>
            <source>settings_chat_display_notification_content_subtitle</source>
            <translation>Inhalt der empfangenen Nachricht anzeigen</translation>
        </message>
        <message>
            <source>settings_chat_display_notification_content_title</source>
            <translation>Inhalt anzeigen</translation>
        </message>
        <message>
            <source>settings_chat_notifications_title</source>
            <translation>Benachrichtigungen</translation>
        </message>
    </context>
    <context>
        <name>CliModel</name>
        <message>
            <source>accept_function_description</source>
            <translation>Annehmen</translation>
        </message>
        <message>
            <source>bye_function_description</source>
            <translation>Auflegen</translation>
        </message>
        <message>
            <source>call_function_description</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>decline_function_description</source>
            <translation>Ablehnen</translation>
        </message>
        <message>
            <source>fetch_config_function_description</source>
            <translation>Konfiguration abrufen</translation>
        </message>
        <message>
            <source>show_function_description</source>
            <translation>Anzeigen</translation>
        </message>
    </context>
    <context>
        <name>ComboSetting</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Von Ihrem Administrator gesperrt</translation>
        </message>
    </context>
    <context>
        <name>ConferenceInfoCore</name>
        <message>
            <source>information_popup_disconnected_account_message</source>
            <translation>Ihr Konto ist nicht verbunden</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_declined</source>
            <translation>abgelehnt</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_line</source>
            <translation>%1: %2</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_not_found</source>
            <translation>unbekannte Adresse</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_not_sent</source>
            <translation>konnte nicht gesendet werden</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_refused</source>
            <translation>vom Dienst abgelehnt</translation>
        </message>
        <message>
            <source>meeting_invitations_failed_message</source>
            <translation>Die Besprechung bleibt bestehen, aber diese Teilnehmer wurden nicht eingeladen:</translation>
        </message>
        <message>
            <source>meeting_invitations_failed_title</source>
            <translation>Einladungen nicht gesendet</translation>
        </message>
    </context>
    <context>
        <name>ConfirmationPopup</name>
        <message>
            <source>dialog_cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Bestätigen</translation>
        </message>
    </context>
    <context>
        <name>ContactDetail</name>
        <message>
            <source>call_adress_accessible_name</source>
            <translation>Adresse %1 anrufen</translation>
        </message>
        <message>
            <source>contact_call_action</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>contact_details_actions_title</source>
            <translation>Weitere Aktionen</translation>
        </message>
        <message>
            <source>contact_details_add_to_favourites</source>
            <translation>Zu Favoriten hinzufügen</translation>
        </message>
        <message>
            <source>contact_details_company_name</source>
            <translation>Firma:</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Kontakt löschen</translation>
        </message>
        <message>
            <source>contact_details_edit</source>
            <translation>Bearbeiten</translation>
        </message>
        <message>
            <source>contact_details_job_title</source>
            <translation>Beruf:</translation>
        </message>
        <message>
            <source>contact_details_numbers_and_addresses_title</source>
            <translation>Kontaktdaten</translation>
        </message>
        <message>
            <source>contact_details_remove_from_favourites</source>
            <translation>Aus Favoriten entfernen</translation>
        </message>
        <message>
            <source>contact_details_share</source>
            <translation>Teilen</translation>
        </message>
        <message>
            <source>contact_details_share_email_title</source>
            <translation>Kontakt teilen</translation>
        </message>
        <message>
            <source>contact_details_share_error_mesage</source>
            <translation>Die VCard konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>contact_details_share_success_mesage</source>
            <translation>Die VCard wurde in %1 gespeichert</translation>
        </message>
        <message>
            <source>contact_details_share_success_title</source>
            <translation>VCard erstellt</translation>
        </message>
        <message>
            <source>contact_details_trust_title</source>
            <translation>Vertrauen</translation>
        </message>
        <message>
            <source>contact_message_action</source>
            <translation>Nachricht</translation>
        </message>
        <message>
            <source>contact_video_call_action</source>
            <translation>Videoanruf</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>ContactDetailLayout</name>
        <message>
            <source>expand_accessible_name</source>
            <translation>%1 ausklappen</translation>
        </message>
        <message>
            <source>more_info_accessible_name</source>
            <translation>Mehr Informationen %1</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>%1 einklappen</translation>
        </message>
    </context>
    <context>
        <name>ContactDeviceTrust</name>
        <message>
            <source>contact_details_no_device_found</source>
            <translation>Kein Gerät</translation>
        </message>
        <message>
            <source>contact_device_without_name</source>
            <translation>Unbekanntes Gerät</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_title</source>
            <translation>Vertrauensstufe - Verifizierte Geräte</translation>
        </message>
        <message>
            <source>contact_make_call_check_device_trust</source>
            <translation>Verifizieren</translation>
        </message>
        <message>
            <source>verify_device_accessible_name</source>
            <translation>Gerät %1 verifizieren</translation>
        </message>
    </context>
    <context>
        <name>ContactEdition</name>
        <message>
            <source>close_accessible_name</source>
            <translation>%1 schließen</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>contact_details_edit</source>
            <translation>Bearbeiten</translation>
        </message>
        <message>
            <source>contact_editor_add_image_label</source>
            <translation>Bild hinzufügen</translation>
        </message>
        <message>
            <source>contact_editor_dialog_cancel_change_message</source>
            <translation>Die Änderungen werden verworfen. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>contact_editor_mandatory_address_or_number_not_filled</source>
            <translation>Bitte geben Sie eine SIP-Adresse oder Telefonnummer ein</translation>
        </message>
        <message>
            <source>contact_editor_mandatory_first_name_or_company_not_filled</source>
            <translation>Bitte geben Sie einen Vornamen oder einen Firmennamen ein</translation>
        </message>
        <message>
            <source>contact_editor_title</source>
            <translation>Kontakt bearbeiten</translation>
        </message>
        <message>
            <source>delete_contact_image_accessible_name</source>
            <translation>Kontaktbild löschen</translation>
        </message>
        <message>
            <source>edit_contact_image_accessible_name</source>
            <translation>Kontaktbild bearbeiten</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Speichern</translation>
        </message>
    </context>
    <context>
        <name>ContactEditionFields</name>
        <message>
            <source>contact_editor_company</source>
            <translation>Firma</translation>
        </message>
        <message>
            <source>contact_editor_first_name</source>
            <translation>Vorname</translation>
        </message>
        <message>
            <source>contact_editor_invalid_address</source>
            <translation>Ungültige Adresse</translation>
        </message>
        <message>
            <source>contact_editor_invalid_phone_number</source>
            <translation>Ungültige Telefonnummer</translation>
        </message>
        <message>
            <source>contact_editor_job_title</source>
            <translation>Beruf</translation>
        </message>
        <message>
            <source>contact_editor_last_name</source>
            <translation>Nachname</translation>
        </message>
        <message>
            <source>new_phone_number_accessible_name</source>
            <translation>Neue Telefonnummer</translation>
        </message>
        <message>
            <source>new_sip_address_accessible_name</source>
            <translation>Neue SIP-Adresse</translation>
        </message>
        <message>
            <source>phone</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>phone_number_number_accessible_name</source>
            <translation>Telefonnummer %1</translation>
        </message>
        <message>
            <source>remove_phone_number_accessible_name</source>
            <translation>Telefonnummer %1 entfernen</translation>
        </message>
        <message>
            <source>remove_sip_address_accessible_name</source>
            <translation>SIP-Adresse %1 entfernen</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>SIP-Adresse</translation>
        </message>
        <message>
            <source>sip_address_number_accessible_name</source>
            <translation>SIP-Adresse %1</translation>
        </message>
    </context>
    <context>
        <name>ContactListItem</name>
        <message>
            <source>contact_sharing_email_title</source>
            <translation>Kontakt teilen</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_error</source>
            <translation>Erstellung der VCard fehlgeschlagen</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_success</source>
            <translation>Die VCard wurde in %1 gespeichert</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_title</source>
            <translation>VCard erstellt</translation>
        </message>
    </context>
    <context>
        <name>ContactListItemMenu</name>
        <message>
            <source>Partager</source>
            <translation>Teilen</translation>
        </message>
        <message>
            <source>contact_details_add_to_favourites</source>
            <translation>Zu Favoriten hinzufügen</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>contact_details_remove_from_favourites</source>
            <translation>Aus Favoriten entfernen</translation>
        </message>
    </context>
    <context>
        <name>ContactListView</name>
        <message>
            <source>expand_accessible_name</source>
            <translation>%1 ausklappen</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>%1 einklappen</translation>
        </message>
    </context>
    <context>
        <name>ContactPage</name>
        <message>
            <source>bottom_navigation_contacts_label</source>
            <translation>Kontakte</translation>
        </message>
        <message>
            <source>contact_deleted_message</source>
            <translation>%1 wurde gelöscht</translation>
        </message>
        <message>
            <source>contact_deleted_toast</source>
            <translation>Kontakt gelöscht</translation>
        </message>
        <message>
            <source>contact_dialog_delete_message</source>
            <translation>Dieser Kontakt wird endgültig gelöscht.</translation>
        </message>
        <message>
            <source>contact_dialog_delete_title</source>
            <translation>%1 löschen?</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_help_message</source>
            <translation>Verifizieren Sie die Geräte Ihres Kontakts, um sicherzustellen, dass Ihre Kommunikation sicher und unverfälscht ist. Sind alle verifiziert, erreichen Sie die höchste Vertrauensstufe.</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_help_title</source>
            <translation>Vertrauensstufe</translation>
        </message>
        <message>
            <source>contact_edit_title</source>
            <translation>Kontakt bearbeiten</translation>
        </message>
        <message>
            <source>contact_list_empty</source>
            <translation>Derzeit keine Kontakte</translation>
        </message>
        <message>
            <source>contact_new_title</source>
            <translation>Neuer Kontakt</translation>
        </message>
        <message>
            <source>contacts_add</source>
            <translation>Kontakt hinzufügen</translation>
        </message>
        <message>
            <source>contacts_list_empty</source>
            <translation>Derzeit keine Kontakte</translation>
        </message>
        <message>
            <source>create</source>
            <translation>Erstellen</translation>
        </message>
        <message>
            <source>create_contact_accessible_name</source>
            <translation>Neuen Kontakt erstellen</translation>
        </message>
        <message>
            <source>dialog_ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Kein Ergebnis…</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>search_bar_look_for_contact_text</source>
            <translation>Kontakt suchen</translation>
        </message>
    </context>
    <context>
        <name>ContactVerifyDevicePopup</name>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_popup_message</source>
            <translation>Um die Vertrauensstufe zu erhöhen, müssen Sie die Geräte Ihres Kontakts anrufen und einen Code bestätigen.&lt;br&gt;&lt;br&gt;Sie rufen gleich „%1“ an. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_popup_title</source>
            <translation>Vertrauensstufe erhöhen</translation>
        </message>
        <message>
            <source>dialog_call</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>popup_do_not_show_again</source>
            <translation>Nicht mehr anzeigen</translation>
        </message>
    </context>
    <context>
        <name>ContactsSettingsLayout</name>
        <message>
            <source>edit_cardav_server_accessible_name</source>
            <translation>CardDAV-Adressbuch %1 bearbeiten</translation>
        </message>
        <message>
            <source>edit_ldap_server_accessible_name</source>
            <translation>LDAP-Server %1 bearbeiten</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>settings_contacts_add_carddav_server_title</source>
            <translation>CardDAV-Adressbuch hinzufügen</translation>
        </message>
        <message>
            <source>settings_contacts_add_ldap_server_title</source>
            <translation>LDAP-Server hinzufügen</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_url_error</source>
            <translation>Die Server-URL ist ungültig: Geben Sie eine Adresse wie https://dav.example.org/contacts/ ein. Es wurde nichts gespeichert.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_subtitle</source>
            <translation>Fügen Sie ein CardDAV-Adressbuch hinzu, um Ihre Kestrova-Kontakte mit einem Adressbuch eines Drittanbieters abzugleichen.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_title</source>
            <translation>CardDAV-Adressbuch</translation>
        </message>
        <message>
            <source>settings_contacts_edit_carddav_server_title</source>
            <translation>CardDAV-Adressbuch bearbeiten</translation>
        </message>
        <message>
            <source>settings_contacts_edit_ldap_server_title</source>
            <translation>LDAP-Server bearbeiten</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_subtitle</source>
            <translation>Fügen Sie Ihre LDAP-Server hinzu, um sie in der Suchleiste durchsuchen zu können.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_title</source>
            <translation>LDAP-Server</translation>
        </message>
        <message>
            <source>use_cardav_server_accessible_name</source>
            <translation>CardDAV-Adressbuch %1 verwenden</translation>
        </message>
        <message>
            <source>use_ldap_server_accessible_name</source>
            <translation>LDAP-Server %1 verwenden</translation>
        </message>
    </context>
    <context>
        <name>ContactsSettingsProviderLayout</name>
        <message>
            <source>add</source>
            <translation>Hinzufügen</translation>
        </message>
        <message>
            <source>information_popup_changes_saved</source>
            <translation>Die Änderungen wurden gespeichert</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
    </context>
    <context>
        <name>ContextualPage</name>
        <message>
            <source>back</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>ConversationInfos</name>
        <message>
            <source>chat_text_only_ephemeral_tooltip</source>
            <translation>Kurzlebige Nachrichten brauchen den Chat-Server des Demodienstes: Diese Unterhaltung überträgt nur Text</translation>
        </message>
        <message>
            <source>group_infos_copy_sip_address</source>
            <translation>SIP-Adresse kopieren</translation>
        </message>
        <message>
            <source>group_infos_delete_history</source>
            <translation>Verlauf löschen</translation>
        </message>
        <message>
            <source>group_infos_delete_history_toast_message</source>
            <translation>Alle Nachrichten werden aus der Unterhaltung entfernt. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>group_infos_delete_history_toast_title</source>
            <translation>Verlauf löschen?</translation>
        </message>
        <message>
            <source>group_infos_enable_ephemerals</source>
            <translation>Selbstlöschende Nachrichten aktivieren</translation>
        </message>
        <message>
            <source>group_infos_ephemerals</source>
            <translation>Selbstlöschende Nachrichten: </translation>
        </message>
        <message>
            <source>group_infos_leave_room</source>
            <translation>Unterhaltung verlassen</translation>
        </message>
        <message>
            <source>group_infos_leave_room_toast_message</source>
            <translation>Alle Nachrichten werden aus der Unterhaltung entfernt. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>group_infos_leave_room_toast_title</source>
            <translation>Unterhaltung verlassen?</translation>
        </message>
        <message>
            <source>group_infos_media_docs</source>
            <translation>Medien &amp; Dokumente</translation>
        </message>
        <message>
            <source>group_infos_meeting</source>
            <translation>Besprechung planen</translation>
        </message>
        <message>
            <source>group_infos_other_actions</source>
            <translation>Weitere Aktionen</translation>
        </message>
        <message>
            <source>group_infos_participants</source>
            <translation>Teilnehmer (%1)</translation>
        </message>
        <message>
            <source>group_infos_shared_docs</source>
            <translation>Geteilte Dokumente</translation>
        </message>
        <message>
            <source>group_infos_shared_medias</source>
            <translation>Geteilte Medien</translation>
        </message>
        <message>
            <source>one_one_infos_call</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>one_one_infos_create_contact</source>
            <translation>Kontakt erstellen</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history</source>
            <translation>Verlauf löschen</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history_toast_message</source>
            <translation>Alle Nachrichten werden aus der Unterhaltung entfernt. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history_toast_title</source>
            <translation>Verlauf löschen?</translation>
        </message>
        <message>
            <source>one_one_infos_enable_ephemerals</source>
            <translation>Selbstlöschende Nachrichten aktivieren</translation>
        </message>
        <message>
            <source>one_one_infos_ephemerals</source>
            <translation>Selbstlöschende Nachrichten: </translation>
        </message>
        <message>
            <source>one_one_infos_mute</source>
            <translation>Stummschalten</translation>
        </message>
        <message>
            <source>one_one_infos_open_contact</source>
            <translation>Kontakt anzeigen</translation>
        </message>
        <message>
            <source>one_one_infos_unmute</source>
            <translation>Ton einschalten</translation>
        </message>
    </context>
    <context>
        <name>CoreModel</name>
        <message>
            <source>fetching_config_failed_error_message</source>
            <translation>Die Fernkonfiguration kann nicht abgerufen werden</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
    </context>
    <context>
        <name>CreationFormLayout</name>
        <message>
            <source>search_bar_look_for_contact_text</source>
            <translation>Kontakt suchen</translation>
        </message>
    </context>
    <context>
        <name>DebugSettingsLayout</name>
        <message>
            <source>debug_settings_trace</source>
            <translation>%1-Protokolle</translation>
        </message>
        <message>
            <source>information_popup_email_sharing_failed</source>
            <translation>Das Teilen per E-Mail ist fehlgeschlagen. Bitte senden Sie den Link %1 direkt an %2.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Ein Fehler ist aufgetreten.</translation>
        </message>
        <message>
            <source>settings_debug_app_version_title</source>
            <translation>App-Version</translation>
        </message>
        <message>
            <source>settings_debug_clean_logs_message</source>
            <translation>Die Debug-Protokolle werden gelöscht. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>settings_debug_clipboard</source>
            <translation>Zwischenablage</translation>
        </message>
        <message>
            <source>settings_debug_delete_logs_title</source>
            <translation>Debug-Protokolle löschen</translation>
        </message>
        <message>
            <source>settings_debug_email</source>
            <translation>E-Mail</translation>
        </message>
        <message>
            <source>settings_debug_enable_full_logs_title</source>
            <translation>Vollständige Protokolle aktivieren</translation>
        </message>
        <message>
            <source>settings_debug_enable_logs_title</source>
            <translation>Debug-Protokolle aktivieren</translation>
        </message>
        <message>
            <source>settings_debug_qt_version_title</source>
            <translation>Qt-Version</translation>
        </message>
        <message>
            <source>settings_debug_sdk_version_title</source>
            <translation>SDK-Version</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_error</source>
            <translation>Das Hochladen der Protokolle ist fehlgeschlagen. Sie können die Protokolldateien direkt aus diesem Ordner teilen: %1</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_loading_message</source>
            <translation>Protokolle werden hochgeladen…</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_message</source>
            <translation>Die Debug-Protokolle wurden hochgeladen. Wie möchten Sie den Link teilen?</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_title</source>
            <translation>Debug-Protokolle teilen</translation>
        </message>
    </context>
    <context>
        <name>DecoratedTextField</name>
        <message>
            <source>textfield_error_message_cannot_be_empty</source>
            <translation>darf nicht leer sein</translation>
        </message>
        <message>
            <source>textfield_error_message_unknown_format</source>
            <translation>Unbekanntes Format</translation>
        </message>
    </context>
    <context>
        <name>DesktopTools</name>
        <message>
            <source>screen_saver_inhibit_reason</source>
            <translation>Vollbildanzeige</translation>
        </message>
    </context>
    <context>
        <name>Dialog</name>
        <message>
            <source>dialog_cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Bestätigen</translation>
        </message>
    </context>
    <context>
        <name>EmojiPicker</name>
        <message>
            <source>emoji_picker_search_placeholder</source>
            <translation>Emoji suchen</translation>
        </message>
    </context>
    <context>
        <name>EncryptionSettings</name>
        <message>
            <source>call_stats_media_encryption</source>
            <translation>Medienverschlüsselung: %1%2</translation>
        </message>
        <message>
            <source>call_stats_media_encryption_title</source>
            <translation>Verschlüsselung:</translation>
        </message>
        <message>
            <source>call_stats_zrtp_auth_tag_algo</source>
            <translation>Authentifizierungsalgorithmus: %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_cipher_algo</source>
            <translation>Verschlüsselungsalgorithmus: %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_hash_algo</source>
            <translation>Hash-Algorithmus: %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_key_agreement_algo</source>
            <translation>Schlüsselvereinbarungsalgorithmus: %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_sas_algo</source>
            <translation>SAS-Algorithmus: %1</translation>
        </message>
        <message>
            <source>call_zrtp_validation_button_label</source>
            <translation>Verschlüsselung überprüfen</translation>
        </message>
    </context>
    <context>
        <name>EphemeralSettings</name>
        <message>
            <source>custom</source>
            <translation>Benutzerdefiniert: </translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>Deaktiviert</translation>
        </message>
        <message>
            <source>explanations</source>
            <translation>Wenn Sie selbstlöschende Nachrichten in diesem Chat aktivieren, werden gesendete Nachrichten nach der festgelegten Zeit automatisch gelöscht.</translation>
        </message>
        <message>
            <source>one_day</source>
            <translation>1 Tag</translation>
        </message>
        <message>
            <source>one_hour</source>
            <translation>1 Stunde</translation>
        </message>
        <message>
            <source>one_minute</source>
            <translation>1 Minute</translation>
        </message>
        <message>
            <source>one_week</source>
            <translation>1 Woche</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>title</source>
            <translation>Selbstlöschende Nachrichten</translation>
        </message>
    </context>
    <context>
        <name>EventLogCore</name>
        <message>
            <source>conference_created_event</source>
            <translation>Sie sind der Gruppe beigetreten</translation>
        </message>
        <message>
            <source>conference_created_terminated</source>
            <translation>Sie haben die Gruppe verlassen</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_disabled_event</source>
            <translation>Selbstlöschende Nachrichten deaktiviert</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_enabled_event</source>
            <translation>Selbstlöschende Nachrichten aktiviert
Ablauf : %1</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_lifetime_changed_event</source>
            <translation>Selbstlöschende Nachrichten geändert
Ablauf : %1</translation>
        </message>
        <message>
            <source>conference_participant_added_event</source>
            <translation>%1 ist beigetreten</translation>
        </message>
        <message>
            <source>conference_participant_removed_event</source>
            <translation>%1 ist nicht mehr in der Unterhaltung</translation>
        </message>
        <message>
            <source>conference_participant_set_admin_event</source>
            <translation>%1 ist jetzt Administrator</translation>
        </message>
        <message>
            <source>conference_participant_unset_admin_event</source>
            <translation>%1 ist kein Administrator mehr</translation>
        </message>
        <message>
            <source>conference_security_event</source>
            <translation>Sicherheitsstufe herabgesetzt durch %1</translation>
        </message>
        <message>
            <source>conference_subject_changed_event</source>
            <translation>Neuer Betreff: %1</translation>
        </message>
    </context>
    <context>
        <name>FileView</name>
        <message>
            <source>file_downloaded_toast_message</source>
            <translation>%1 liegt im Download-Ordner</translation>
        </message>
        <message>
            <source>file_downloaded_toast_title</source>
            <translation>Heruntergeladen</translation>
        </message>
    </context>
    <context>
        <name>FormItemLayout</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Von Ihrem Administrator gesperrt</translation>
        </message>
    </context>
    <context>
        <name>FriendCore</name>
        <message>
            <source>device_id</source>
            <translation>Telefon</translation>
        </message>
        <message>
            <source>information_popup_contact_not_removed_message</source>
            <translation>Der Kontakt konnte nicht gelöscht werden</translation>
        </message>
        <message>
            <source>information_popup_contact_not_saved_message</source>
            <translation>Der Kontakt konnte nicht gespeichert werden</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_invalid_address_message</source>
            <translation>Ungültige Adresse</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>SIP-Adresse</translation>
        </message>
    </context>
    <context>
        <name>GroupChatInfoParticipantRow</name>
        <message>
            <source>group_infos_copy_sip_address</source>
            <translation>SIP-Adresse kopieren</translation>
        </message>
        <message>
            <source>group_infos_give_admin_rights</source>
            <translation>Administratorrechte geben</translation>
        </message>
        <message>
            <source>group_infos_participant_is_admin</source>
            <translation>Admin</translation>
        </message>
        <message>
            <source>group_infos_remove_admin_rights</source>
            <translation>Administratorrechte entziehen</translation>
        </message>
        <message>
            <source>group_infos_remove_participant</source>
            <translation>Teilnehmer entfernen</translation>
        </message>
        <message>
            <source>menu_add_address_to_contacts</source>
            <translation>Zu Kontakten hinzufügen</translation>
        </message>
        <message>
            <source>menu_see_existing_contact</source>
            <translation>Kontakt anzeigen</translation>
        </message>
    </context>
    <context>
        <name>GroupChatInfoParticipants</name>
        <message>
            <source>group_infos_manage_participants_title</source>
            <translation>Teilnehmer verwalten</translation>
        </message>
        <message>
            <source>group_infos_remove_participants_toast_message</source>
            <translation>Der Teilnehmer wird aus der Unterhaltung entfernt.</translation>
        </message>
        <message>
            <source>group_infos_remove_participants_toast_title</source>
            <translation>Teilnehmer entfernen?</translation>
        </message>
    </context>
    <context>
        <name>GroupCreationFormLayout</name>
        <message>
            <source>group_call_error_must_have_name</source>
            <translation>Für den Anruf muss ein Name angegeben werden</translation>
        </message>
        <message>
            <source>group_call_error_not_connected</source>
            <translation>Sie sind nicht verbunden</translation>
        </message>
        <message>
            <source>group_chat_error_must_have_name</source>
            <translation>Für die Gruppe muss ein Name festgelegt werden</translation>
        </message>
        <message>
            <source>group_chat_error_no_participant</source>
            <translation>Bitte wählen Sie mindestens einen Teilnehmer aus</translation>
        </message>
        <message>
            <source>group_start_dialog_subject_hint</source>
            <translation>Gruppenname</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>required</source>
            <translation>Erforderlich</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>HelpPage</name>
        <message>
            <source>contact_editor_dialog_abort_confirmation_do_not_save</source>
            <translation>Nicht speichern</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_message</source>
            <translation>Sie haben ungespeicherte Änderungen. Wenn Sie diese Seite verlassen, gehen sie verloren. Möchten Sie sie vor dem Fortfahren speichern?</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_title</source>
            <translation>Ungespeicherte Änderungen</translation>
        </message>
        <message>
            <source>help_about_copyright_title</source>
            <translation>Urheberrecht</translation>
        </message>
        <message>
            <source>help_about_licence_title</source>
            <translation>Lizenz</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_title</source>
            <translation>Datenschutzrichtlinie</translation>
        </message>
        <message>
            <source>help_about_title</source>
            <translation>Über %1</translation>
        </message>
        <message>
            <source>help_about_version_title</source>
            <translation>Version</translation>
        </message>
        <message>
            <source>help_title</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>help_troubleshooting_title</source>
            <translation>Fehlerbehebung</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>settings_saved_toast</source>
            <translation>Einstellungen gespeichert</translation>
        </message>
    </context>
    <context>
        <name>LdapSettingsLayout</name>
        <message>
            <source>delete_ldap_server_accessible_name</source>
            <translation>LDAP-Server löschen</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_bind_dn_title</source>
            <translation>Bind-DN</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_debug_title</source>
            <translation>Debug</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_delete_confirmation_message</source>
            <translation>LDAP-Server löschen?</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_error_toast</source>
            <translation>Ein Fehler ist aufgetreten, die LDAP-Konfiguration wurde nicht gespeichert!</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_invalid_url_toast</source>
            <translation>Die Server-URL ist ungültig: Geben Sie eine Adresse wie ldap://ldap.example.org oder ldaps://ldap.example.org ein. Die LDAP-Konfiguration wurde nicht gespeichert.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_max_results_title</source>
            <translation>Maximale Ergebnisse</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_min_characters_title</source>
            <translation>Mindestanzahl an Zeichen für die Anfrage</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_name_attributes_title</source>
            <translation>Namensattribute</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_not_written_toast</source>
            <translation>Der LDAP-Server ist in Gebrauch, konnte aber nicht gespeichert werden: %1</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_password_title</source>
            <translation>Passwort</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_request_delay_title</source>
            <translation>Verzögerung zwischen zwei Anfragen (in Millisekunden)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_request_timeout_title</source>
            <translation>Zeitlimit (in Sekunden)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_search_base_title</source>
            <translation>Suchbasis (darf nicht leer sein)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_search_filter_title</source>
            <translation>Filter</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_server_url_title</source>
            <translation>Server-URL (darf nicht leer sein)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_sip_attributes_title</source>
            <translation>SIP-Attribute</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_sip_domain_title</source>
            <translation>SIP-Domäne</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_subtitle</source>
            <translation>Fügen Sie Ihre LDAP-Server hinzu, um sie in der Suchleiste durchsuchen zu können.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_success_toast</source>
            <translation>Der LDAP-Server wurde gespeichert</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_title</source>
            <translation>LDAP-Server</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_use_tls_title</source>
            <translation>TLS verwenden</translation>
        </message>
    </context>
    <context>
        <name>LoadingPopup</name>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>LoginForm</name>
        <message>
            <source>assistant_account_login</source>
            <translation>Anmelden</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Bitte geben Sie ein Passwort ein</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_username</source>
            <translation>Bitte geben Sie einen Benutzernamen ein</translation>
        </message>
        <message>
            <source>assistant_forgotten_password</source>
            <translation>Passwort vergessen?</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 erforderlich</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Passwort</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Benutzername</translation>
        </message>
    </context>
    <context>
        <name>LoginLayout</name>
        <message>
            <source>close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>help_about_copyright_title</source>
            <translation>Urheberrecht</translation>
        </message>
        <message>
            <source>help_about_licence_title</source>
            <translation>Lizenz</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_link</source>
            <translation>Zu unserer Datenschutzerklärung</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_title</source>
            <translation>Datenschutzerklärung</translation>
        </message>
        <message>
            <source>help_about_title</source>
            <translation>Über %1</translation>
        </message>
        <message>
            <source>help_about_version_title</source>
            <translation>Version</translation>
        </message>
    </context>
    <context>
        <name>LoginPage</name>
        <message>
            <source>assistant_account_login</source>
            <translation>Anmelden</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>Registrieren</translation>
        </message>
        <message>
            <source>assistant_login_download_remote_config</source>
            <translation>Eine entfernte Konfiguration herunterladen</translation>
        </message>
        <message>
            <source>assistant_login_remote_provisioning</source>
            <translation>Entfernte Konfiguration</translation>
        </message>
        <message>
            <source>assistant_login_remote_provisioning_url</source>
            <translation>Bitte geben Sie den Einrichtungslink ein, den Sie erhalten haben:</translation>
        </message>
        <message>
            <source>assistant_login_third_party_sip_account_title</source>
            <translation>SIP-Konto eines Drittanbieters</translation>
        </message>
        <message>
            <source>assistant_no_account_yet</source>
            <translation>Noch kein Konto?</translation>
        </message>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>default_account_connection_state_error_toast</source>
            <translation>Fehler beim Verbinden</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>settings_advanced_remote_provisioning_url</source>
            <translation>Link zur entfernten Konfiguration</translation>
        </message>
        <message>
            <source>validate</source>
            <translation>Bestätigen</translation>
        </message>
    </context>
    <context>
        <name>MainContextualPages</name>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mein Konto</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Einstellungen</translation>
        </message>
    </context>
    <context>
        <name>MainLayout</name>
        <message>
            <source>call_history_empty_title</source>
            <translation>Leere Anrufliste</translation>
        </message>
        <message>
            <source>chat_empty_title</source>
            <translation>Keine Unterhaltung</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Neue Unterhaltung</translation>
        </message>
        <message>
            <source>contacts_add</source>
            <translation>Kontakt hinzufügen</translation>
        </message>
        <message>
            <source>contacts_list_empty</source>
            <translation>Zurzeit keine Kontakte</translation>
        </message>
        <message>
            <source>history_call_start_title</source>
            <translation>Neuer Anruf</translation>
        </message>
        <message>
            <source>meetings_add</source>
            <translation>Besprechung erstellen</translation>
        </message>
        <message>
            <source>meetings_list_empty</source>
            <translation>Keine Besprechung</translation>
        </message>
    </context>
    <context>
        <name>MainOptionsButton</name>
        <message>
            <source>application_options_accessible_name</source>
            <translation>Anwendungsoptionen</translation>
        </message>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mein Konto</translation>
        </message>
        <message>
            <source>help_title</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>hide_fps_counter</source>
            <translation>Bildzähler ausblenden</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>show_fps_counter</source>
            <translation>Bildzähler einblenden</translation>
        </message>
    </context>
    <context>
        <name>MainTabBar</name>
        <message>
            <source>bottom_navigation_calls_label</source>
            <translation>Anrufe</translation>
        </message>
        <message>
            <source>bottom_navigation_contacts_label</source>
            <translation>Kontakte</translation>
        </message>
        <message>
            <source>bottom_navigation_conversations_label</source>
            <translation>Unterhaltungen</translation>
        </message>
        <message>
            <source>bottom_navigation_meetings_label</source>
            <translation>Besprechungen</translation>
        </message>
        <message>
            <source>open_calls_page_accessible_name</source>
            <translation>Anrufseiten öffnen</translation>
        </message>
        <message>
            <source>open_contact_page_accessible_name</source>
            <translation>Besprechungsseite öffnen</translation>
        </message>
        <message>
            <source>open_contacts_page_accessible_name</source>
            <translation>Kontaktseite öffnen</translation>
        </message>
        <message>
            <source>open_conversations_page_accessible_name</source>
            <translation>Unterhaltungsseite öffnen</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>call_transfer_successful_toast_message</source>
            <translation>Ihr Gesprächspartner wurde an den ausgewählten Kontakt weitergeleitet</translation>
        </message>
        <message>
            <source>call_transfer_successful_toast_title</source>
            <translation>Anruf weitergeleitet</translation>
        </message>
        <message>
            <source>information_popup_connexion_succeed_message</source>
            <translation>Sie sind im Modus %1 angemeldet</translation>
        </message>
        <message>
            <source>information_popup_connexion_succeed_title</source>
            <translation>Verbindung hergestellt</translation>
        </message>
        <message>
            <source>interoperable</source>
            <translation>interoperabel</translation>
        </message>
    </context>
    <context>
        <name>ManageParticipants</name>
        <message>
            <source>apply_button_text</source>
            <translation>Übernehmen</translation>
        </message>
        <message>
            <source>group_infos_manage_participants</source>
            <translation>Teilnehmer</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_popup_manage_participant_error_message</source>
            <translation>Fehler beim Festlegen der Teilnehmer!</translation>
        </message>
        <message>
            <source>info_popup_manage_participant_updated_message</source>
            <translation>Teilnehmer aktualisiert</translation>
        </message>
        <message>
            <source>info_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>manage_participants_remove_all_message</source>
            <translation>Alle außer Ihnen werden aus der Unterhaltung entfernt.</translation>
        </message>
        <message>
            <source>manage_participants_remove_all_title</source>
            <translation>Alle Teilnehmer entfernen?</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>MeetingCreationPanel</name>
        <message>
            <source>back_action</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>create</source>
            <translation>Erstellen</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>meeting_failed_to_schedule_toast</source>
            <translation>Besprechung konnte nicht erstellt werden!</translation>
        </message>
        <message>
            <source>meeting_info_created_toast</source>
            <translation>Besprechung erstellt</translation>
        </message>
        <message>
            <source>meeting_schedule_creation_in_progress</source>
            <translation>Wird erstellt…</translation>
        </message>
        <message>
            <source>meeting_schedule_duration_error_toast</source>
            <translation>Das Ende der Konferenz muss nach ihrem Beginn liegen</translation>
        </message>
        <message>
            <source>meeting_schedule_mandatory_field_not_filled_toast</source>
            <translation>Bitte einen Titel eingeben und mindestens einen Teilnehmer auswählen</translation>
        </message>
        <message>
            <source>meeting_schedule_title</source>
            <translation>Neue Besprechung</translation>
        </message>
    </context>
    <context>
        <name>MeetingDetailPanel</name>
        <message>
            <source>meeting_address_copied_to_clipboard_toast</source>
            <translation>Besprechungs-URI kopiert</translation>
        </message>
        <message>
            <source>meeting_info_delete</source>
            <translation>Besprechung löschen</translation>
        </message>
        <message>
            <source>meeting_info_edit_accessible_name</source>
            <translation>Besprechung bearbeiten</translation>
        </message>
        <message>
            <source>meeting_info_join_title</source>
            <translation>An Besprechung teilnehmen</translation>
        </message>
        <message>
            <source>meeting_info_organizer_label</source>
            <translation>Organisator</translation>
        </message>
        <message>
            <source>meeting_info_share_accessible_name</source>
            <translation>Besprechungsadresse kopieren</translation>
        </message>
        <message>
            <source>meeting_schedule_timezone_title</source>
            <translation>Zeitzone</translation>
        </message>
        <message>
            <source>saved</source>
            <translation>Gespeichert</translation>
        </message>
    </context>
    <context>
        <name>MeetingEditionPanel</name>
        <message>
            <source>back_action</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>meeting_failed_to_edit_toast</source>
            <translation>Besprechung konnte nicht aktualisiert werden!</translation>
        </message>
        <message>
            <source>meeting_info_updated_toast</source>
            <translation>Besprechung aktualisiert</translation>
        </message>
        <message>
            <source>meeting_schedule_duration_error_toast</source>
            <translation>Das Ende der Konferenz muss nach ihrem Beginn liegen</translation>
        </message>
        <message>
            <source>meeting_schedule_edit_in_progress</source>
            <translation>Besprechung wird aktualisiert…</translation>
        </message>
        <message>
            <source>meeting_schedule_mandatory_field_not_filled_toast</source>
            <translation>Bitte einen Titel eingeben und mindestens einen Teilnehmer auswählen</translation>
        </message>
        <message>
            <source>meeting_schedule_subject_accessible_name</source>
            <translation>Titel der Besprechung</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>saved</source>
            <translation>Gespeichert</translation>
        </message>
    </context>
    <context>
        <name>MeetingForm</name>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Teilnehmer hinzufügen</translation>
        </message>
        <message>
            <source>meeting_schedule_broadcast_label</source>
            <translation>Webinar</translation>
        </message>
        <message>
            <source>meeting_schedule_date_accessible_name</source>
            <translation>Datum der Besprechung</translation>
        </message>
        <message>
            <source>meeting_schedule_description_hint</source>
            <translation>Beschreibung hinzufügen</translation>
        </message>
        <message>
            <source>meeting_schedule_end_accessible_name</source>
            <translation>Ende</translation>
        </message>
        <message>
            <source>meeting_schedule_meeting_label</source>
            <translation>Besprechung</translation>
        </message>
        <message>
            <source>meeting_schedule_remove_participant_accessible_name</source>
            <translation>%1 entfernen</translation>
        </message>
        <message>
            <source>meeting_schedule_send_invitations_title</source>
            <translation>Einladung an die Teilnehmer senden</translation>
        </message>
        <message>
            <source>meeting_schedule_start_accessible_name</source>
            <translation>Beginn</translation>
        </message>
        <message>
            <source>meeting_schedule_subject_hint</source>
            <translation>Titel hinzufügen</translation>
        </message>
        <message>
            <source>meeting_schedule_timezone_accessible_name</source>
            <translation>Zeitzone</translation>
        </message>
    </context>
    <context>
        <name>MeetingListRow</name>
        <message>
            <source>meeting_info_cancelled</source>
            <translation>Besprechung abgesagt</translation>
        </message>
        <message>
            <source>meeting_info_delete</source>
            <translation>Besprechung löschen</translation>
        </message>
        <message>
            <source>meetings_list_no_meeting_for_today</source>
            <translation>Heute keine Besprechung</translation>
        </message>
    </context>
    <context>
        <name>MeetingListView</name>
    </context>
    <context>
        <name>MeetingPage</name>
        <message>
            <source>back_action</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Kein Ergebnis…</translation>
        </message>
        <message>
            <source>meeting_schedule_cancel_and_delete_action</source>
            <translation>Absagen und löschen</translation>
        </message>
        <message>
            <source>meeting_schedule_cancel_dialog_message</source>
            <translation>Möchten Sie diese Besprechung absagen und löschen?</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_action</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_dialog_message</source>
            <translation>Möchten Sie diese Besprechung löschen?</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_only_action</source>
            <translation>Nur löschen</translation>
        </message>
        <message>
            <source>meetings_add</source>
            <translation>Besprechung erstellen</translation>
        </message>
        <message>
            <source>meetings_empty_list</source>
            <translation>Keine Besprechung</translation>
        </message>
        <message>
            <source>meetings_list_empty</source>
            <translation>Keine Besprechung</translation>
        </message>
        <message>
            <source>meetings_list_title</source>
            <translation>Besprechungen</translation>
        </message>
        <message>
            <source>meetings_search_hint</source>
            <translation>Besprechung suchen</translation>
        </message>
    </context>
    <context>
        <name>MeetingParticipantsPanel</name>
        <message>
            <source>back_action</source>
            <translation>Zurück</translation>
        </message>
        <message numerus="yes">
            <source>group_call_participant_selected</source>
            <translation>
                <numerusform>%1 ausgewählter Teilnehmer</numerusform>
                <numerusform>%1 ausgewählte Teilnehmer</numerusform>
            </translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_apply</source>
            <translation>Übernehmen</translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Teilnehmer hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>MeetingsSettingsLayout</name>
        <message>
            <source>settings_meetings_default_layout_subtitle</source>
            <translation>Wie Teilnehmer in Besprechungen angezeigt werden</translation>
        </message>
        <message>
            <source>settings_meetings_default_layout_title</source>
            <translation>Standard-Anzeigemodus</translation>
        </message>
        <message>
            <source>settings_meetings_display_title</source>
            <translation>Anzeige</translation>
        </message>
    </context>
    <context>
        <name>MessageImdnStatusInfos</name>
        <message>
            <source>message_details_status_title</source>
            <translation>Nachrichtenstatus</translation>
        </message>
    </context>
    <context>
        <name>MessageInfosLayout</name>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>MessageReactionsInfos</name>
        <message>
            <source>click_to_delete_reaction_info</source>
            <translation>Zum Löschen klicken</translation>
        </message>
        <message>
            <source>message_details_reactions_title</source>
            <translation>Reaktionen</translation>
        </message>
    </context>
    <context>
        <name>MessageSharedFilesInfos</name>
        <message>
            <source>no_shared_documents</source>
            <translation>Keine Dokumente</translation>
        </message>
        <message>
            <source>no_shared_medias</source>
            <translation>Keine Medien</translation>
        </message>
    </context>
    <context>
        <name>MultimediaSettings</name>
        <message>
            <source>choose_something_accessible_name</source>
            <translation>%1 wählen</translation>
        </message>
        <message>
            <source>device_volume_accessible_name</source>
            <translation>Lautstärke %1</translation>
        </message>
        <message>
            <source>multimedia_settings_camera_title</source>
            <translation>Kamera</translation>
        </message>
        <message>
            <source>multimedia_settings_microphone_title</source>
            <translation>Mikrofon</translation>
        </message>
        <message>
            <source>multimedia_settings_no_device</source>
            <translation>Kein Gerät</translation>
        </message>
        <message>
            <source>multimedia_settings_ringer_title</source>
            <translation>Klingelton - Eingehende Anrufe</translation>
        </message>
        <message>
            <source>multimedia_settings_speaker_title</source>
            <translation>Lautsprecher</translation>
        </message>
    </context>
    <context>
        <name>NetworkSettingsLayout</name>
        <message>
            <source>settings_network_allow_ipv6</source>
            <translation>IPv6 aktivieren</translation>
        </message>
        <message>
            <source>settings_network_title</source>
            <translation>Netzwerk</translation>
        </message>
    </context>
    <context>
        <name>NewCallForm</name>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Gruppenanruf</translation>
        </message>
        <message>
            <source>call_transfer_active_calls_label</source>
            <translation>Laufender Anruf</translation>
        </message>
    </context>
    <context>
        <name>NewCallPanel</name>
        <message>
            <source>call_action_start_group_call</source>
            <translation>Starten</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Neuer Anruf</translation>
        </message>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Gruppenanruf</translation>
        </message>
        <message>
            <source>return_to_call_history_accessible_name</source>
            <translation>Zurück zum Anrufverlauf</translation>
        </message>
    </context>
    <context>
        <name>NewChatForm</name>
        <message>
            <source>chat_start_group_chat_title</source>
            <translation>Neue Gruppe</translation>
        </message>
    </context>
    <context>
        <name>NotificationReceivedCall</name>
        <message>
            <source>call_notification_accept</source>
            <translation>Annehmen</translation>
        </message>
        <message>
            <source>call_notification_decline</source>
            <translation>Ablehnen</translation>
        </message>
        <message>
            <source>call_notification_incoming</source>
            <translation>Eingehender Anruf</translation>
        </message>
    </context>
    <context>
        <name>NotificationReceivedMessage</name>
        <message>
            <source>message_notification_close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>Notifier</name>
        <message>
            <source>new_call_alert_accessible_name</source>
            <translation>Neuer Anruf von %1</translation>
        </message>
        <message>
            <source>new_chat_room_message</source>
            <translation>Neue Nachricht empfangen!</translation>
        </message>
        <message>
            <source>new_chat_room_messages</source>
            <translation>Neue Nachrichten empfangen!</translation>
        </message>
        <message>
            <source>new_conference_invitation</source>
            <translation>Konferenzeinladung empfangen!</translation>
        </message>
        <message>
            <source>new_file_message</source>
            <translation>Datei empfangen!</translation>
        </message>
        <message>
            <source>new_message_alert_accessible_name</source>
            <translation>Neue Nachricht im Chat %1</translation>
        </message>
        <message>
            <source>new_voice_message</source>
            <translation>Sprachnachricht empfangen!</translation>
        </message>
    </context>
    <context>
        <name>OIDCModel</name>
        <message>
            <source>OAuthHttpServerReplyHandler is not listening</source>
            <translation>OAuthHttpServerReplyHandler lauscht nicht</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>oidc_authentication_callback_not_verified_error</source>
            <translation>OAuth-Rückruf nicht verifiziert</translation>
        </message>
        <message>
            <source>oidc_authentication_granted_message</source>
            <translation>Authentifizierung gewährt</translation>
        </message>
        <message>
            <source>oidc_authentication_insecure_endpoint_error</source>
            <translation>Der Anmeldeserver wird nicht über eine sichere Verbindung (https) erreicht</translation>
        </message>
        <message>
            <source>oidc_authentication_network_error</source>
            <translation>Netzwerkfehler</translation>
        </message>
        <message>
            <source>oidc_authentication_no_auth_found_in_config_error</source>
            <translation>Kein Autorisierungsendpunkt in der OpenID-Konfiguration gefunden</translation>
        </message>
        <message>
            <source>oidc_authentication_no_token_found_error</source>
            <translation>Kein Token gefunden</translation>
        </message>
        <message>
            <source>oidc_authentication_no_token_found_in_config_error</source>
            <translation>Kein Token-Endpunkt in der OpenID-Konfiguration gefunden</translation>
        </message>
        <message>
            <source>oidc_authentication_not_authenticated_message</source>
            <translation>Nicht authentifiziert</translation>
        </message>
        <message>
            <source>oidc_authentication_refresh_message</source>
            <translation>Token wird aktualisiert</translation>
        </message>
        <message>
            <source>oidc_authentication_refresh_token_message</source>
            <translation>Zugriffstoken wird aktualisiert</translation>
        </message>
        <message>
            <source>oidc_authentication_request_auth_message</source>
            <translation>Autorisierung über den Browser wird angefordert</translation>
        </message>
        <message>
            <source>oidc_authentication_request_authorization_message</source>
            <translation>Autorisierung wird angefordert</translation>
        </message>
        <message>
            <source>oidc_authentication_request_temporary_credentials_message</source>
            <translation>Temporäre Anmeldedaten werden angefordert</translation>
        </message>
        <message>
            <source>oidc_authentication_request_token_message</source>
            <translation>Zugriffstoken wird angefordert</translation>
        </message>
        <message>
            <source>oidc_authentication_server_error</source>
            <translation>Serverfehler</translation>
        </message>
        <message>
            <source>oidc_authentication_temporary_credentials_message</source>
            <translation>Temporäre Anmeldedaten erhalten</translation>
        </message>
        <message>
            <source>oidc_authentication_timeout_message</source>
            <translation>Zeitüberschreitung: nicht angemeldet</translation>
        </message>
        <message>
            <source>oidc_authentication_token_not_found_error</source>
            <translation>OAuth-Token nicht gefunden</translation>
        </message>
        <message>
            <source>oidc_authentication_token_secret_not_found_error</source>
            <translation>OAuth-Token-Geheimnis nicht gefunden</translation>
        </message>
    </context>
    <context>
        <name>OnboardingPage</name>
        <message>
            <source>back</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>OnboardingPages</name>
        <message>
            <source>assistant_account_creation_code_resend_error</source>
            <translation>Der Code konnte nicht erneut gesendet werden</translation>
        </message>
        <message>
            <source>assistant_account_creation_code_resent_message</source>
            <translation>Ein neuer Code wurde an Ihre %1 %2 gesendet</translation>
        </message>
        <message>
            <source>assistant_account_creation_code_resent_title</source>
            <translation>Code gesendet</translation>
        </message>
        <message>
            <source>assistant_register_error_code</source>
            <translation>Fehler im Bestätigungscode</translation>
        </message>
        <message>
            <source>assistant_register_error_title</source>
            <translation>Fehler beim Erstellen</translation>
        </message>
        <message>
            <source>assistant_register_success_message</source>
            <translation>Das Konto wurde erstellt. Sie können sich jetzt anmelden.</translation>
        </message>
        <message>
            <source>assistant_register_success_title</source>
            <translation>Konto erstellt</translation>
        </message>
        <message>
            <source>captcha_validation_loading_message</source>
            <translation>Bitte bestätigen Sie das Captcha auf der Webseite</translation>
        </message>
        <message>
            <source>email</source>
            <translation>E-Mail-Adresse</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>Telefonnummer</translation>
        </message>
    </context>
    <context>
        <name>ParticipantListView</name>
        <message>
            <source>meeting_add_participants_title</source>
            <translation>Teilnehmer hinzufügen</translation>
        </message>
        <message>
            <source>meeting_participant_is_admin_label</source>
            <translation>Admin</translation>
        </message>
    </context>
    <context>
        <name>PhoneNumberInput</name>
        <message>
            <source>number_phone_number_accessible_name</source>
            <translation>%1 Nummer</translation>
        </message>
        <message>
            <source>prefix_phone_number_accessible_name</source>
            <translation>%1 Vorwahl</translation>
        </message>
    </context>
    <context>
        <name>PopupButton</name>
        <message>
            <source>close_popup_panel_accessible_name</source>
            <translation>Popup %1 schließen</translation>
        </message>
        <message>
            <source>open_popup_panel_accessible_name</source>
            <translation>Popup %1 öffnen</translation>
        </message>
    </context>
    <context>
        <name>PresenceNoteLayout</name>
        <message>
            <source>contact_presence_note_title</source>
            <translation>Eigene Nachricht</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>conference_layout_active_speaker</source>
            <translation>Aktiver Sprecher</translation>
        </message>
        <message>
            <source>conference_layout_audio_only</source>
            <translation>Nur Audio</translation>
        </message>
        <message>
            <source>conference_layout_grid</source>
            <translation>Raster</translation>
        </message>
        <message>
            <source>incoming</source>
            <translation>Eingehend</translation>
        </message>
        <message>
            <source>media_encryption_dtls</source>
            <translation>DTLS</translation>
        </message>
        <message>
            <source>media_encryption_none</source>
            <translation>Keine</translation>
        </message>
        <message>
            <source>media_encryption_post_quantum</source>
            <translation>Post-Quanten-ZRTP</translation>
        </message>
        <message>
            <source>media_encryption_srtp</source>
            <translation>SRTP</translation>
        </message>
        <message>
            <source>message_state_delivered</source>
            <translation>gesendet</translation>
        </message>
        <message>
            <source>message_state_delivered_to_user</source>
            <translation>empfangen</translation>
        </message>
        <message>
            <source>message_state_displayed</source>
            <translation>gelesen</translation>
        </message>
        <message>
            <source>message_state_file_transfer__in_progress</source>
            <translation>Dateiübertragung läuft</translation>
        </message>
        <message>
            <source>message_state_file_transfer_cancelling</source>
            <translation>Dateiübertragung abgebrochen</translation>
        </message>
        <message>
            <source>message_state_file_transfer_done</source>
            <translation>Dateiübertragung erfolgreich abgeschlossen</translation>
        </message>
        <message>
            <source>message_state_file_transfer_error</source>
            <translation>Datei kann nicht vom Server abgerufen werden</translation>
        </message>
        <message>
            <source>message_state_idle</source>
            <translation>inaktiv</translation>
        </message>
        <message>
            <source>message_state_in_progress</source>
            <translation>Zustellung läuft</translation>
        </message>
        <message>
            <source>message_state_not_delivered</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>message_state_pending_delivery</source>
            <translation>Zustellung ausstehend</translation>
        </message>
        <message>
            <source>outgoing</source>
            <translation>Ausgehend</translation>
        </message>
    </context>
    <context>
        <name>RegisterCheckingPage</name>
        <message>
            <source>assistant_account_creation_confirmation_did_not_receive_code</source>
            <translation>Keinen Code erhalten?</translation>
        </message>
        <message>
            <source>assistant_account_creation_confirmation_explanation</source>
            <translation>Wir haben Ihnen einen Bestätigungscode an Ihre %1 %2 gesendet&lt;br&gt; Bitte geben Sie ihn unten ein</translation>
        </message>
        <message>
            <source>assistant_account_creation_confirmation_resend_code</source>
            <translation>Code erneut senden</translation>
        </message>
        <message>
            <source>assistant_register_checking_title</source>
            <translation>Kontobestätigung</translation>
        </message>
        <message>
            <source>code_digit_accessible_name</source>
            <translation>Ziffer %1 des Codes</translation>
        </message>
        <message>
            <source>confirm_register_title</source>
            <translation>Registrierung | Bestätigen Sie Ihre %1</translation>
        </message>
        <message>
            <source>email</source>
            <translation>E-Mail-Adresse</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>Telefonnummer</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
    </context>
    <context>
        <name>RegisterPage</name>
        <message>
            <source>assistant_account_create</source>
            <translation>Erstellen</translation>
        </message>
        <message>
            <source>assistant_account_create_confirm_password_error</source>
            <translation>Die Passwörter stimmen nicht überein</translation>
        </message>
        <message>
            <source>assistant_account_create_invalid_email_error</source>
            <translation>Bitte geben Sie eine gültige E-Mail-Adresse ein</translation>
        </message>
        <message>
            <source>assistant_account_create_invalid_username_error</source>
            <translation>Verwenden Sie 1 bis 64 Kleinbuchstaben, Ziffern oder + _ . -</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_email_error</source>
            <translation>Bitte geben Sie eine E-Mail-Adresse ein</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_number_error</source>
            <translation>Bitte geben Sie eine Telefonnummer ein</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_password_error</source>
            <translation>Bitte geben Sie ein Passwort ein</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_username_error</source>
            <translation>Bitte geben Sie einen Benutzernamen ein</translation>
        </message>
        <message>
            <source>assistant_account_create_short_password_error</source>
            <translation>Das Passwort braucht mindestens %1 Zeichen</translation>
        </message>
        <message>
            <source>assistant_account_creation_country_error</source>
            <translation>Wählen Sie das Land Ihrer Telefonnummer</translation>
        </message>
        <message>
            <source>assistant_account_login</source>
            <translation>Anmelden</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>Registrierung</translation>
        </message>
        <message>
            <source>assistant_account_register_password_confirmation</source>
            <translation>Passwort bestätigen</translation>
        </message>
        <message>
            <source>assistant_account_register_with_email</source>
            <translation>Mit E-Mail registrieren</translation>
        </message>
        <message>
            <source>assistant_account_register_with_phone_number</source>
            <translation>Mit einer Telefonnummer registrieren</translation>
        </message>
        <message>
            <source>assistant_already_have_an_account</source>
            <translation>Schon ein Konto?</translation>
        </message>
        <message>
            <source>domain</source>
            <translation>Domäne</translation>
        </message>
        <message>
            <source>email</source>
            <translation>E-Mail</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 erforderlich</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Passwort</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>Telefonnummer</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Benutzername</translation>
        </message>
    </context>
    <context>
        <name>RegisterTermsRow</name>
        <message>
            <source>assistant_dialog_cgu_and_privacy_policy_message</source>
            <translation>Ich akzeptiere die %1 und die %2</translation>
        </message>
        <message>
            <source>assistant_dialog_general_terms_label</source>
            <translation>Nutzungsbedingungen</translation>
        </message>
        <message>
            <source>assistant_dialog_privacy_policy_label</source>
            <translation>Datenschutzerklärung</translation>
        </message>
    </context>
    <context>
        <name>SIPLoginPage</name>
        <message>
            <source>assistant_account_login</source>
            <translation>Anmelden</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_domain</source>
            <translation>Bitte geben Sie eine Domäne ein</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Bitte geben Sie ein Passwort ein</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_username</source>
            <translation>Bitte geben Sie einen Benutzernamen ein</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>Registrieren</translation>
        </message>
        <message>
            <source>assistant_login_third_party_sip_account_title</source>
            <translation>SIP-Konto eines Drittanbieters</translation>
        </message>
        <message>
            <source>assistant_no_account_yet</source>
            <translation>Noch kein Konto?</translation>
        </message>
        <message>
            <source>login_advanced_parameters_label</source>
            <translation>Erweiterte Einstellungen</translation>
        </message>
        <message>
            <source>login_id</source>
            <translation>Authentifizierungs-ID (falls abweichend)</translation>
        </message>
        <message>
            <source>login_proxy_server_url</source>
            <translation>URI des ausgehenden SIP-Proxys</translation>
        </message>
        <message>
            <source>login_proxy_server_url_tooltip</source>
            <translation>Wenn dieses Feld ausgefüllt ist, wird der ausgehende Proxy automatisch aktiviert. Lassen Sie es leer, um ihn zu deaktivieren.</translation>
        </message>
        <message>
            <source>login_registrar_uri</source>
            <translation>Registrar-URI</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 erforderlich</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Passwort</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Anzeigename</translation>
        </message>
        <message>
            <source>sip_address_domain</source>
            <translation>Domäne</translation>
        </message>
        <message>
            <source>transport</source>
            <translation>Transport</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Benutzername</translation>
        </message>
    </context>
    <context>
        <name>SIPLoginWarning</name>
        <message>
            <source>Certaines fonctionnalités telles que les conversations de groupe, les vidéo-conférences, etc… nécessitent un compte %1.

Ces fonctionnalités seront masquées si vous utilisez un compte SIP tiers.

Pour les activer dans un projet commercial, merci de nous contacter.</source>
            <translation>Einige Funktionen wie Gruppenchats, Videokonferenzen usw. erfordern ein %1-Konto.

Diese Funktionen werden ausgeblendet, wenn Sie ein SIP-Konto eines Drittanbieters verwenden.

Um sie in einem kommerziellen Projekt zu aktivieren, kontaktieren Sie uns bitte.</translation>
        </message>
        <message>
            <source>assistant_third_party_sip_account_create_kestrova_account</source>
            <translation>Ein kestrova-Konto erstellen</translation>
        </message>
        <message>
            <source>assistant_third_party_sip_account_warning_ok</source>
            <translation>Verstanden</translation>
        </message>
    </context>
    <context>
        <name>SSOWaitingPage</name>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>oidc_connection_waiting_message</source>
            <translation>Verbindung zur Einmalanmeldung auf der Webseite wird hergestellt…</translation>
        </message>
    </context>
    <context>
        <name>ScreencastSettings</name>
        <message>
            <source>screencast_settings_all_screen_label</source>
            <translation>Ganzer Bildschirm</translation>
        </message>
        <message>
            <source>screencast_settings_choose_window_text</source>
            <translation>Bitte wählen Sie den Bildschirm oder das Fenster, das Sie mit den anderen Teilnehmern teilen möchten.</translation>
        </message>
        <message>
            <source>screencast_settings_one_window_label</source>
            <translation>Fenster</translation>
        </message>
        <message>
            <source>screencast_settings_screen</source>
            <translation>Bildschirm %1</translation>
        </message>
        <message>
            <source>share</source>
            <translation>Teilen</translation>
        </message>
        <message>
            <source>stop</source>
            <translation>Beenden</translation>
        </message>
    </context>
    <context>
        <name>SearchBar</name>
        <message>
            <source>clear_text_input_acccessibility_label</source>
            <translation>Texteingabe löschen</translation>
        </message>
        <message>
            <source>open_dialer_acccessibility_label</source>
            <translation>Wähltastatur öffnen</translation>
        </message>
    </context>
    <context>
        <name>SecurityModePage</name>
        <message>
            <source>dialog_continue</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>manage_account_choose_mode_message</source>
            <translation>Sie können den Modus später ändern.</translation>
        </message>
        <message>
            <source>manage_account_choose_mode_title</source>
            <translation>Wählen Sie Ihren Modus</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_default_summary</source>
            <translation>Dieser Modus garantiert die Vertraulichkeit all Ihrer Kommunikation. Unsere Ende-zu-Ende-Verschlüsselung sorgt für höchste Sicherheit all Ihrer Kommunikation.</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_default_title</source>
            <translation>Ende-zu-Ende-Verschlüsselung</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_interoperable_summary</source>
            <translation>Mit diesem Modus nutzen Sie alle Funktionen von Kestrova und bleiben mit jedem anderen SIP-Dienst kompatibel.</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_interoperable_title</source>
            <translation>Interoperabel</translation>
        </message>
    </context>
    <context>
        <name>SecuritySettingsLayout</name>
        <message>
            <source>settings_security_enable_vfs_subtitle</source>
            <translation>Achtung: einmal aktiviert, kann es nicht deaktiviert werden!</translation>
        </message>
        <message>
            <source>settings_security_enable_vfs_title</source>
            <translation>Alle Dateien verschlüsseln</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatDetailsContent</name>
        <message>
            <source>conversations_title</source>
            <translation>Unterhaltungen</translation>
        </message>
        <message>
            <source>expand_accessible_name</source>
            <translation>%1 ausklappen</translation>
        </message>
        <message>
            <source>forward_to_title</source>
            <translation>Weiterleiten an…</translation>
        </message>
        <message>
            <source>shared_documents_title</source>
            <translation>Geteilte Dokumente</translation>
        </message>
        <message>
            <source>shared_medias_title</source>
            <translation>Geteilte Medien</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>%1 einklappen</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatFilesArea</name>
        <message>
            <source>chat_view_files_area_close_accessible_name</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>chat_view_remove_file_accessible_name</source>
            <translation>Datei entfernen</translation>
        </message>
        <message>
            <source>reply_to_label</source>
            <translation>Antwort an %1</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatHeader</name>
        <message>
            <source>chat_view_call_accessible_name</source>
            <translation>Anrufen</translation>
        </message>
        <message>
            <source>chat_view_details_accessible_name</source>
            <translation>Details der Unterhaltung</translation>
        </message>
        <message>
            <source>chat_view_search_accessible_name</source>
            <translation>Im Verlauf suchen</translation>
        </message>
        <message>
            <source>chat_view_search_close_accessible_name</source>
            <translation>Suche schließen</translation>
        </message>
        <message>
            <source>chat_view_search_next_accessible_name</source>
            <translation>Nächstes Ergebnis</translation>
        </message>
        <message>
            <source>chat_view_search_previous_accessible_name</source>
            <translation>Vorheriges Ergebnis</translation>
        </message>
        <message>
            <source>chat_view_video_call_accessible_name</source>
            <translation>Videoanruf</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatView</name>
        <message>
            <source>chat_view_group_call_toast_message</source>
            <translation>Gruppenanruf starten?</translation>
        </message>
    </context>
    <context>
        <name>SettingsCore</name>
        <message>
            <source>settings_not_saved_message</source>
            <translation>Ihre Einstellungen können nicht in %1 gespeichert werden: %2. Änderungen bleiben bis zum Beenden des Programms wirksam.</translation>
        </message>
        <message>
            <source>settings_not_saved_title</source>
            <translation>Einstellungen nicht gespeichert</translation>
        </message>
    </context>
    <context>
        <name>SettingsMenuItem</name>
        <message>
            <source>setting_tab_accessible_name</source>
            <translation>%1-Einstellungen</translation>
        </message>
    </context>
    <context>
        <name>SettingsPage</name>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>settings_advanced_title</source>
            <translation>Erweiterte Einstellungen</translation>
        </message>
        <message>
            <source>settings_call_forward</source>
            <translation>Anrufweiterleitung</translation>
        </message>
        <message>
            <source>settings_calls_title</source>
            <translation>Anrufe</translation>
        </message>
        <message>
            <source>settings_contacts_title</source>
            <translation>Kontakte</translation>
        </message>
        <message>
            <source>settings_conversations_title</source>
            <translation>Unterhaltungen</translation>
        </message>
        <message>
            <source>settings_meetings_title</source>
            <translation>Besprechungen</translation>
        </message>
        <message>
            <source>settings_network_title</source>
            <translation>Netzwerk</translation>
        </message>
        <message>
            <source>settings_saved_toast</source>
            <translation>Einstellungen gespeichert</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Einstellungen</translation>
        </message>
    </context>
    <context>
        <name>Sticker</name>
        <message>
            <source>conference_participant_joining_text</source>
            <translation>tritt bei…</translation>
        </message>
        <message>
            <source>conference_participant_paused_text</source>
            <translation>Pausiert</translation>
        </message>
    </context>
    <context>
        <name>SwitchSetting</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Von Ihrem Administrator gesperrt</translation>
        </message>
    </context>
    <context>
        <name>TextField</name>
        <message>
            <source>hide_accessible_name</source>
            <translation>%1 ausblenden</translation>
        </message>
        <message>
            <source>show_accessible_name</source>
            <translation>%1 anzeigen</translation>
        </message>
    </context>
    <context>
        <name>ToolModel</name>
        <message>
            <source>call_error_account_not_registered</source>
            <translation>Ihr Konto ist nicht verbunden: Der Anruf wurde nicht getätigt</translation>
        </message>
        <message>
            <source>call_error_no_account</source>
            <translation>Kein Konto eingerichtet: Der Anruf wurde nicht getätigt</translation>
        </message>
        <message>
            <source>call_error_uninterpretable_sip_address</source>
            <translation>Die angerufene Adresse ist keine interpretierbare SIP-Adresse: %1</translation>
        </message>
        <message>
            <source>conference_invitation</source>
            <translation>Einladung zu einer Besprechung</translation>
        </message>
        <message>
            <source>conference_invitation_cancelled</source>
            <translation>Absage einer Besprechung</translation>
        </message>
        <message>
            <source>conference_invitation_updated</source>
            <translation>Änderung einer Besprechung</translation>
        </message>
        <message>
            <source>group_call_error_creation</source>
            <translation>Der Gruppenanruf konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>group_call_error_no_account</source>
            <translation>Kein Standardkonto gefunden, Gruppenanruf kann nicht erstellt werden</translation>
        </message>
        <message>
            <source>group_call_error_participants_invite</source>
            <translation>Teilnehmer konnten nicht zum Gruppenanruf eingeladen werden</translation>
        </message>
        <message>
            <source>unknown_audio_device_name</source>
            <translation>Unbekannter Gerätename</translation>
        </message>
        <message>
            <source>voice_recording_duration</source>
            <translation>Sprachaufnahme (%1)</translation>
        </message>
    </context>
    <context>
        <name>Utils</name>
        <message>
            <source>call_zrtp_token_verification_possible_characters</source>
            <translation>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789</translation>
        </message>
        <message>
            <source>chat_error</source>
            <translation>Fehler in der Unterhaltung</translation>
        </message>
        <message>
            <source>chat_message_forward_error</source>
            <translation>Eine ungültige Nachricht kann nicht weitergeleitet werden</translation>
        </message>
        <message>
            <source>chat_message_reply_error</source>
            <translation>Auf eine ungültige Nachricht kann nicht geantwortet werden</translation>
        </message>
        <message>
            <source>contact_presence_status_available</source>
            <translation>Verfügbar</translation>
        </message>
        <message>
            <source>contact_presence_status_away</source>
            <translation>Abwesend</translation>
        </message>
        <message>
            <source>contact_presence_status_busy</source>
            <translation>Beschäftigt</translation>
        </message>
        <message>
            <source>contact_presence_status_do_not_disturb</source>
            <translation>Nicht stören</translation>
        </message>
        <message>
            <source>contact_presence_status_offline</source>
            <translation>Offline</translation>
        </message>
        <message numerus="yes">
            <source>duration_number_of_days</source>
            <translation>
                <numerusform>%n Tag</numerusform>
                <numerusform>%n Tage</numerusform>
            </translation>
        </message>
        <message>
            <source>duration_tomorrow</source>
            <translation>Morgen</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>info_popup_forward_message_error</source>
            <translation>Nachricht konnte nicht weitergeleitet werden: %1</translation>
        </message>
        <message>
            <source>info_popup_reply_message_error</source>
            <translation>Antwort konnte nicht gesendet werden: %1</translation>
        </message>
        <message>
            <source>info_popup_send_forward_message_error_message</source>
            <translation>Weitergeleitete Nachricht konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>info_popup_send_reply_message_error_message</source>
            <translation>Antwort konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>info_popup_send_voice_message_error_message</source>
            <translation>Sprachnachricht konnte nicht gesendet werden: %1</translation>
        </message>
        <message>
            <source>info_popup_send_voice_message_sending_error_message</source>
            <translation>Nachricht konnte nicht aus der Aufnahme erstellt werden</translation>
        </message>
        <message>
            <source>information_popup_call_not_created_message</source>
            <translation>Der Anruf konnte nicht erstellt werden</translation>
        </message>
        <message>
            <source>information_popup_chatroom_creation_error_message</source>
            <translation>Die Unterhaltung mit %1 konnte nicht erstellt werden!</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_group_call_not_created_message</source>
            <translation>Der Gruppenanruf konnte nicht erstellt werden</translation>
        </message>
        <message numerus="yes">
            <source>nDay</source>
            <translation>
                <numerusform>%1 Tag</numerusform>
                <numerusform>%1 Tage</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nHour</source>
            <translation>
                <numerusform>%1 Stunde</numerusform>
                <numerusform>%1 Stunden</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nMinute</source>
            <translation>
                <numerusform>%1 Minute</numerusform>
                <numerusform>%1 Minuten</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nSeconds</source>
            <translation>
                <numerusform>%1 Sekunde</numerusform>
                <numerusform>%1 Sekunden</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nWeek</source>
            <translation>
                <numerusform>%1 Woche</numerusform>
                <numerusform>%1 Wochen</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_days</source>
            <translation>
                <numerusform>ein Tag</numerusform>
                <numerusform>%n Tage</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_month</source>
            <translation>
                <numerusform>ein Monat</numerusform>
                <numerusform>%n Monate</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_weeks</source>
            <translation>
                <numerusform>eine Woche</numerusform>
                <numerusform>%n Wochen</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_years</source>
            <translation>
                <numerusform>ein Jahr</numerusform>
                <numerusform>%n Jahre</numerusform>
            </translation>
        </message>
        <message>
            <source>recorder_error</source>
            <translation>Fehler beim Aufnahmegerät</translation>
        </message>
        <message>
            <source>remote_provisioning_link_refused_message</source>
            <translation>Der Einrichtungslink muss eine Webadresse (http oder https) oder eine Datei sein.</translation>
        </message>
        <message>
            <source>today</source>
            <translation>Heute</translation>
        </message>
        <message>
            <source>yesterday</source>
            <translation>Gestern</translation>
        </message>
    </context>
    <context>
        <name>VoicemailButton</name>
        <message>
            <source>voicemail_button_accessible_name</source>
            <translation>Mailbox: %1</translation>
        </message>
        <message>
            <source>voicemail_call_action</source>
            <translation>Klicken, um Ihre Mailbox anzurufen</translation>
        </message>
        <message>
            <source>voicemail_messages_waiting</source>
            <translation>Sprachnachrichten warten</translation>
        </message>
        <message numerus="yes">
            <source>voicemail_new_messages</source>
            <translation>
                <numerusform>%1 neue Sprachnachricht</numerusform>
                <numerusform>%1 neue Sprachnachrichten</numerusform>
            </translation>
        </message>
        <message>
            <source>voicemail_no_address_action</source>
            <translation>Keine Mailbox-Adresse: klicken, um sie in den Kontoeinstellungen festzulegen</translation>
        </message>
        <message>
            <source>voicemail_no_new_message</source>
            <translation>Keine neue Sprachnachricht</translation>
        </message>
    </context>
    <context>
        <name>WaitingRoom</name>
        <message>
            <source>cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>meeting_waiting_room_cancelled</source>
            <translation>Dieses Meeting wurde abgesagt: Beitreten ist nicht möglich</translation>
        </message>
        <message>
            <source>meeting_waiting_room_join</source>
            <translation>Beitreten</translation>
        </message>
        <message>
            <source>meeting_waiting_room_joining_subtitle</source>
            <translation>Sie treten der Besprechung in wenigen Augenblicken bei...</translation>
        </message>
        <message>
            <source>meeting_waiting_room_joining_title</source>
            <translation>Verbindung zur Besprechung</translation>
        </message>
        <message>
            <source>meeting_waiting_room_title</source>
            <translation>Beitreten:</translation>
        </message>
    </context>
    <context>
        <name>WelcomePage</name>
        <message>
            <source>next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>start</source>
            <translation>Starten</translation>
        </message>
        <message>
            <source>welcome_carousel_skip</source>
            <translation>Überspringen</translation>
        </message>
        <message>
            <source>welcome_page_1_message</source>
            <translation>Eine &lt;b&gt;sichere&lt;/b&gt;,&lt;br&gt; &lt;b&gt;quelloffene&lt;/b&gt; und &lt;b&gt;französische&lt;/b&gt; Kommunikationsanwendung.</translation>
        </message>
        <message>
            <source>welcome_page_2_message</source>
            <translation>Ihre Kommunikation ist sicher dank &lt;br&gt;&lt;b&gt;Ende-zu-Ende-Verschlüsselung&lt;/b&gt;.</translation>
        </message>
        <message>
            <source>welcome_page_2_title</source>
            <translation>Sicher</translation>
        </message>
        <message>
            <source>welcome_page_3_message</source>
            <translation>Eine quelloffene Anwendung und ein &lt;b&gt;kostenloser Dienst&lt;/b&gt; &lt;br&gt;seit &lt;b&gt;2001&lt;/b&gt;</translation>
        </message>
        <message>
            <source>welcome_page_3_title</source>
            <translation>Open Source</translation>
        </message>
        <message>
            <source>welcome_page_subtitle</source>
            <translation>auf %1</translation>
        </message>
        <message>
            <source>welcome_page_title</source>
            <translation>Willkommen</translation>
        </message>
    </context>
    <context>
        <name>ZrtpAuthenticationDialog</name>
        <message>
            <source>call_action_hang_up</source>
            <translation>Auflegen</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_security_alert_message</source>
            <translation>Die Vertraulichkeit Ihres Anrufs ist möglicherweise gefährdet!</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_letters_do_not_match</source>
            <translation>Keine Übereinstimmung</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_letters_do_not_match_text</source>
            <translation>Der angegebene Code stimmt nicht überein.</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_local_code_label</source>
            <translation>Ihr Code:</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_message</source>
            <translation>Um die Verschlüsselung zu gewährleisten, müssen wir das Gerät Ihres Kontakts authentifizieren. Bitte tauschen Sie Ihre Codes aus:</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_remote_code_label</source>
            <translation>Entsprechender Code:</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_title</source>
            <translation>Sicherheitsprüfung</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_warning_message</source>
            <translation>Um die Verschlüsselung zu gewährleisten, müssen wir das Gerät Ihres Kontakts erneut authentifizieren. Tauschen Sie Ihre Codes aus:</translation>
        </message>
        <message>
            <source>call_zrtp_sas_validation_skip</source>
            <translation>Überspringen</translation>
        </message>
    </context>
    <context>
        <name>utils</name>
        <message>
            <source>codec_install</source>
            <translation>Codec-Installation</translation>
        </message>
        <message>
            <source>download_codec</source>
            <translation>Codec %1 (%2) herunterladen?</translation>
        </message>
        <message>
            <source>information_popup_codec_download_error_text</source>
            <translation>Der Codec konnte nicht heruntergeladen werden.</translation>
        </message>
        <message>
            <source>information_popup_codec_install_error_text</source>
            <translation>Der Codec konnte nicht installiert werden.</translation>
        </message>
        <message>
            <source>information_popup_codec_install_success_text</source>
            <translation>Der Codec wurde erfolgreich installiert.</translation>
        </message>
        <message>
            <source>information_popup_codec_save_error_text</source>
            <translation>Der Codec konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Erfolg</translation>
        </message>
        <message>
            <source>loading_popup_codec_install_progress</source>
            <translation>Download läuft…</translation>
        </message>
    </context>
</TS>
