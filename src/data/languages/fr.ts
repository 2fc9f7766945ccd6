<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
    <context>
        <name>AbstractSettingsLayout</name>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>save_settings_accessible_name</source>
            <translation>Enregistrer les paramètres %1</translation>
        </message>
    </context>
    <context>
        <name>AbstractSettingsMenu</name>
        <message>
            <source>back</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_do_not_save</source>
            <translation>Ne pas enregistrer</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_save</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_message</source>
            <translation>Vous avez des modifications non enregistrées. Si vous quittez cette page, elles seront perdues. Voulez-vous les enregistrer avant de continuer ?</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_title</source>
            <translation>Modifications non enregistrées</translation>
        </message>
    </context>
    <context>
        <name>AbstractWindow</name>
        <message>
            <source>call_transfer_to_call_party_toast</source>
            <translation>L’appel est déjà avec %1 : choisissez quelqu’un d’autre à qui le transférer</translation>
        </message>
        <message>
            <source>fps_counter</source>
            <translation>%1 FPS</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>AccountCore</name>
        <message>
            <source>drawer_menu_account_connection_status_cleared</source>
            <translation>Désactivé</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_connected</source>
            <translation>Connecté</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_failed</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_progress</source>
            <translation>Connexion…</translation>
        </message>
        <message>
            <source>drawer_menu_account_connection_status_refreshing</source>
            <translation>Actualisation…</translation>
        </message>
        <message>
            <source>manage_account_status_cleared_summary</source>
            <translation>Compte désactivé, vous ne recevrez ni appels ni messages.</translation>
        </message>
        <message>
            <source>manage_account_status_connected_summary</source>
            <translation>Vous êtes en ligne et joignable.</translation>
        </message>
        <message>
            <source>manage_account_status_failed_summary</source>
            <translation>Erreur de connexion, vérifiez vos paramètres.</translation>
        </message>
    </context>
    <context>
        <name>AccountDeviceList</name>
        <message>
            <source>manage_account_no_address_error_message</source>
            <translation>Ce compte n’a pas d’adresse SIP</translation>
        </message>
        <message>
            <source>manage_account_no_device_found_error_message</source>
            <translation>Erreur lors de la récupération des appareils</translation>
        </message>
    </context>
    <context>
        <name>AccountDevicesPane</name>
        <message>
            <source>device_last_updated_time_no_info</source>
            <translation>Aucune information</translation>
        </message>
        <message>
            <source>error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>manage_account_device_last_connection</source>
            <translation>Dernière connexion :</translation>
        </message>
        <message>
            <source>manage_account_device_remove</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>manage_account_device_remove_confirm_dialog</source>
            <translation>Supprimer %1 ?</translation>
        </message>
    </context>
    <context>
        <name>AccountManager</name>
        <message>
            <source>assistant_account_add_error</source>
            <translation>Impossible d'ajouter le compte.</translation>
        </message>
        <message>
            <source>assistant_account_creation_address_error</source>
            <translation>Le service a fourni une adresse SIP invalide pour le nouveau compte</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_address_error</source>
            <translation>Le service a fourni une adresse de validation invalide</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_timeout_error</source>
            <translation>Le compte n'a pas été validé à temps, veuillez réessayer</translation>
        </message>
        <message>
            <source>assistant_account_login_address_configuration_error</source>
            <translation>Impossible de configurer l'adresse : `%1`.</translation>
        </message>
        <message>
            <source>assistant_account_login_already_connected_error</source>
            <translation>Le compte est déjà connecté</translation>
        </message>
        <message>
            <source>assistant_account_login_error</source>
            <translation>Erreur lors de la connexion</translation>
        </message>
        <message>
            <source>assistant_account_login_forbidden_error</source>
            <translation>Le nom d'utilisateur et le mot de passe ne correspondent pas</translation>
        </message>
        <message>
            <source>assistant_account_login_no_registrar_error</source>
            <translation>Aucun serveur SIP ne répond pour ce domaine</translation>
        </message>
        <message>
            <source>assistant_account_login_outbound_proxy_uri_error</source>
            <translation>L'URI du proxy sortant est invalide. Veuillez vérifier qu'elle respecte le format suivant : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; est facultatif)</translation>
        </message>
        <message>
            <source>assistant_account_login_params_configuration_error</source>
            <translation>Impossible de configurer les paramètres du compte.</translation>
        </message>
        <message>
            <source>assistant_account_login_proxy_address_error</source>
            <translation>Impossible de créer l'adresse du proxy. Veuillez vérifier le nom de domaine.</translation>
        </message>
        <message>
            <source>assistant_account_login_registrar_uri_error</source>
            <translation>L'URI du serveur d'enregistrement est invalide. Veuillez vérifier qu'elle respecte le format suivant : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; est facultatif)</translation>
        </message>
        <message>
            <source>assistant_account_login_timeout_error</source>
            <translation>Le serveur SIP n’a pas répondu à temps</translation>
        </message>
        <message>
            <source>assistant_account_login_unknown_user_error</source>
            <translation>Le serveur ne connaît pas ce nom d’utilisateur</translation>
        </message>
    </context>
    <context>
        <name>AccountModel</name>
        <message>
            <source>account_params_not_written_error_message</source>
            <translation>Les paramètres du compte n'ont pas pu être enregistrés : %1</translation>
        </message>
        <message>
            <source>account_registration_error_certificate</source>
            <translation>Le certificat du serveur n’a pas pu être vérifié</translation>
        </message>
        <message>
            <source>account_registration_error_credentials</source>
            <translation>Nom d’utilisateur ou mot de passe incorrect</translation>
        </message>
        <message>
            <source>account_registration_error_no_answer</source>
            <translation>Le serveur n’a pas répondu</translation>
        </message>
        <message>
            <source>account_registration_error_not_found</source>
            <translation>Serveur introuvable</translation>
        </message>
        <message>
            <source>set_account_params_refused_error_message</source>
            <translation>Impossible de modifier les paramètres du compte, la valeur %1 a été refusée</translation>
        </message>
        <message>
            <source>set_audio_conference_factory_address_failed_error_message</source>
            <translation>Impossible de définir l'adresse du serveur de réunions, échec de la création de l'adresse à partir de %1</translation>
        </message>
        <message>
            <source>set_conference_factory_address_failed_error_message</source>
            <translation>Impossible de définir l'adresse du serveur de conversations, échec de la création de l'adresse à partir de %1</translation>
        </message>
        <message>
            <source>set_mwi_server_address_failed_error_message</source>
            <translation>Impossible de définir l'adresse du serveur de messagerie vocale, échec de la création de l'adresse à partir de %1</translation>
        </message>
        <message>
            <source>set_outbound_proxy_uri_failed_error_message</source>
            <translation>Impossible de définir l'URI du proxy sortant à partir de l'adresse %1. Vérifiez qu'elle respecte le format suivant : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; est facultatif)</translation>
        </message>
        <message>
            <source>set_server_address_failed_error_message</source>
            <translation>Impossible de définir l'adresse du serveur, échec de la création de l'adresse à partir de %1</translation>
        </message>
        <message>
            <source>set_voicemail_address_failed_error_message</source>
            <translation>Impossible de définir l'adresse de la messagerie vocale, échec de la création de l'adresse à partir de %1</translation>
        </message>
    </context>
    <context>
        <name>AccountPresenceSection</name>
        <message>
            <source>presence_not_published</source>
            <translation>Votre présence n'est pas publiée avec ce compte</translation>
        </message>
        <message>
            <source>presence_note_placeholder</source>
            <translation>Note de présence</translation>
        </message>
        <message>
            <source>presence_note_publish</source>
            <translation>Publier</translation>
        </message>
        <message>
            <source>presence_reset_to_automatic</source>
            <translation>Revenir à la présence automatique</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsGeneralLayout</name>
        <message>
            <source>account_settings_sip_address_copied_error_message</source>
            <translation>Erreur lors de la copie de votre adresse SIP</translation>
        </message>
        <message>
            <source>account_settings_sip_address_copied_message</source>
            <translation>Votre adresse SIP a été copiée dans le presse-papiers</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Copié</translation>
        </message>
        <message>
            <source>error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>manage_account_add_picture</source>
            <translation>Ajouter une image</translation>
        </message>
        <message>
            <source>manage_account_delete</source>
            <translation>Déconnecter mon compte</translation>
        </message>
        <message>
            <source>manage_account_delete_message</source>
            <translation>Votre compte sera retiré de ce client Kestrova, mais vous resterez connecté sur vos autres clients</translation>
        </message>
        <message>
            <source>manage_account_details_subtitle</source>
            <translation>Modifiez les informations de votre compte.</translation>
        </message>
        <message>
            <source>manage_account_details_title</source>
            <translation>Détails</translation>
        </message>
        <message>
            <source>manage_account_devices_subtitle</source>
            <translation>La liste des appareils connectés à votre compte. Vous pouvez retirer les appareils que vous n'utilisez plus.</translation>
        </message>
        <message>
            <source>manage_account_devices_title</source>
            <translation>Vos appareils</translation>
        </message>
        <message>
            <source>manage_account_dialog_remove_account_message</source>
            <translation>Si vous souhaitez supprimer définitivement votre compte, rendez-vous sur : https://account.kestrova.example</translation>
        </message>
        <message>
            <source>manage_account_dialog_remove_account_title</source>
            <translation>Se déconnecter du compte ?</translation>
        </message>
        <message>
            <source>manage_account_edit_picture</source>
            <translation>Modifier l'image</translation>
        </message>
        <message>
            <source>manage_account_international_prefix</source>
            <translation>Indicatif international*</translation>
        </message>
        <message>
            <source>manage_account_remove_picture</source>
            <translation>Supprimer l'image</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>Adresse SIP</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Nom d'affichage</translation>
        </message>
        <message>
            <source>sip_address_display_name_explaination</source>
            <translation>Le nom affiché à vos contacts lors de vos échanges.</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsPage</name>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mon compte</translation>
        </message>
        <message>
            <source>settings_account_title</source>
            <translation>Paramètres du compte</translation>
        </message>
        <message>
            <source>settings_general_title</source>
            <translation>Général</translation>
        </message>
    </context>
    <context>
        <name>AccountSettingsParametersLayout</name>
        <message>
            <source>account_settings_audio_video_conference_factory_uri_title</source>
            <translation>URI du serveur de vidéoconférences</translation>
        </message>
        <message>
            <source>account_settings_avpf_title</source>
            <translation>AVPF</translation>
        </message>
        <message>
            <source>account_settings_bundle_mode_title</source>
            <translation>Mode bundle</translation>
        </message>
        <message>
            <source>account_settings_conference_factory_uri_title</source>
            <translation>URI du serveur de conférences</translation>
        </message>
        <message>
            <source>account_settings_enable_ice_title</source>
            <translation>Activer ICE</translation>
        </message>
        <message>
            <source>account_settings_expire_title</source>
            <translation>Expiration (en secondes)</translation>
        </message>
        <message>
            <source>account_settings_kepa_server_url_title</source>
            <translation>URL du serveur Kepa</translation>
        </message>
        <message>
            <source>account_settings_mwi_uri_title</source>
            <translation>URI du serveur de messagerie vocale</translation>
        </message>
        <message>
            <source>account_settings_registrar_uri_title</source>
            <translation>URI du registrar</translation>
        </message>
        <message>
            <source>account_settings_sip_proxy_url_title</source>
            <translation>URI du proxy SIP sortant</translation>
        </message>
        <message>
            <source>account_settings_stun_server_url_title</source>
            <translation>Adresse du serveur STUN</translation>
        </message>
        <message>
            <source>account_settings_voicemail_uri_title</source>
            <translation>URI de messagerie vocale</translation>
        </message>
        <message>
            <source>contact_editor_saved_changes_toast</source>
            <translation>Modifications enregistrées</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>login_proxy_server_url_tooltip</source>
            <translation>Si ce champ est rempli, le proxy sortant sera activé automatiquement. Laissez-le vide pour le désactiver.</translation>
        </message>
        <message>
            <source>mwi_server_address_tooltip</source>
            <translation>Adresse du serveur MWI qui envoie les notifications SIP affichant les nouveaux messages vocaux</translation>
        </message>
        <message>
            <source>settings_account_title</source>
            <translation>Paramètres du compte</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>voicemail_address_tooltip</source>
            <translation>Adresse SIP appelée en cliquant sur le bouton de messagerie vocale</translation>
        </message>
    </context>
    <context>
        <name>AccountSwitcher</name>
        <message>
            <source>account_switcher_accessible_name</source>
            <translation>Comptes et présence</translation>
        </message>
        <message>
            <source>account_switcher_default_account</source>
            <translation>Compte par défaut</translation>
        </message>
        <message>
            <source>account_switcher_manage_account</source>
            <translation>Gérer le compte</translation>
        </message>
        <message>
            <source>drawer_menu_add_account</source>
            <translation>Ajouter un compte</translation>
        </message>
    </context>
    <context>
        <name>ActiveSpeakerLayout</name>
        <message>
            <source>conference_screen_shared_by</source>
            <translation>%1 partage son écran</translation>
        </message>
    </context>
    <context>
        <name>AddParticipantsForm</name>
        <message numerus="yes">
            <source>add_participant_selected_count</source>
            <translation>
                <numerusform>%1 participant sélectionné</numerusform>
                <numerusform>%1 participants sélectionnés</numerusform>
            </translation>
        </message>
        <message>
            <source>contact_list_empty</source>
            <translation>Aucun contact pour le moment</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Aucun résultat…</translation>
        </message>
        <message>
            <source>remove_participant_accessible_name</source>
            <translation>Retirer le participant %1</translation>
        </message>
        <message>
            <source>search_bar_search_contacts_placeholder</source>
            <translation>Rechercher des contacts</translation>
        </message>
    </context>
    <context>
        <name>AddressChooserPopup</name>
        <message>
            <source>contact_dialog_pick_phone_number_or_sip_address_title</source>
            <translation>Choisissez un numéro ou une adresse SIP</translation>
        </message>
    </context>
    <context>
        <name>AdvancedSettingsLayout</name>
        <message>
            <source>download_apply_remote_provisioning_accessible_name</source>
            <translation>Télécharger et appliquer la configuration distante</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>settings_advanced_audio_codecs_title</source>
            <translation>Codecs audio</translation>
        </message>
        <message>
            <source>settings_advanced_auto_start_title</source>
            <translation>Démarrer %1 automatiquement</translation>
        </message>
        <message>
            <source>settings_advanced_codec_not_available</source>
            <translation>Installation impossible : cette version ne peut pas vérifier le téléchargement du codec</translation>
        </message>
        <message>
            <source>settings_advanced_download_apply_remote_provisioning</source>
            <translation>Télécharger et appliquer</translation>
        </message>
        <message>
            <source>settings_advanced_hide_fps_title</source>
            <translation>Masquer les FPS</translation>
        </message>
        <message>
            <source>settings_advanced_invalid_url_message</source>
            <translation>Format d'URL invalide</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_mandatory_title</source>
            <translation>Chiffrement du média obligatoire</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_network_note</source>
            <translation>Les comptes réseau ne chiffrent leurs appels qu’avec SRTP, sur TLS : ZRTP et DTLS-SRTP n’y sont pas disponibles.</translation>
        </message>
        <message>
            <source>settings_advanced_media_encryption_title</source>
            <translation>Chiffrement du média</translation>
        </message>
        <message>
            <source>settings_advanced_remote_provisioning_url</source>
            <translation>URL de configuration distante</translation>
        </message>
        <message>
            <source>settings_advanced_video_codecs_title</source>
            <translation>Codecs vidéo</translation>
        </message>
        <message>
            <source>settings_remote_provisioning_title</source>
            <translation>Configuration distante</translation>
        </message>
        <message>
            <source>settings_security_title</source>
            <translation>Sécurité / Chiffrement</translation>
        </message>
        <message>
            <source>settings_system_title</source>
            <translation>Système</translation>
        </message>
    </context>
    <context>
        <name>AllContactListView</name>
        <message>
            <source>car_favorites_contacts_title</source>
            <translation>Favoris</translation>
        </message>
        <message>
            <source>generic_address_picker_contacts_list_title</source>
            <translation>Contacts</translation>
        </message>
        <message>
            <source>generic_address_picker_suggestions_list_title</source>
            <translation>Suggestions</translation>
        </message>
    </context>
    <context>
        <name>App</name>
        <message>
            <source>application_description</source>
            <translation>Un vidéophone SIP libre et open source.</translation>
        </message>
        <message>
            <source>check_for_update</source>
            <translation>Rechercher une mise à jour</translation>
        </message>
        <message>
            <source>command_line_arg_order</source>
            <translation>Envoyer un ordre à l'application par la ligne de commande</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch</source>
            <translation>Indiquer le fichier de configuration de kestrova-varno à récupérer. Il sera fusionné avec la configuration actuelle.</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch_arg</source>
            <translation>URL, chemin ou fichier</translation>
        </message>
        <message>
            <source>command_line_option_log_to_stdout</source>
            <translation>Écrire les informations de débogage sur la sortie standard</translation>
        </message>
        <message>
            <source>command_line_option_minimized</source>
            <translation>Démarrer réduit</translation>
        </message>
        <message>
            <source>command_line_option_print_app_logs_only</source>
            <translation>N'afficher que les journaux de l'application</translation>
        </message>
        <message>
            <source>command_line_option_show_app_version</source>
            <translation>Afficher la version de l'application</translation>
        </message>
        <message>
            <source>command_line_option_show_help</source>
            <translation>Afficher cette aide</translation>
        </message>
        <message>
            <source>command_line_unknown_command</source>
            <translation>Commande inconnue : %1. Utilisation : %2</translation>
        </message>
        <message>
            <source>configuration_error_detail</source>
            <translation>injoignable</translation>
        </message>
        <message>
            <source>hide_action</source>
            <translation>Masquer</translation>
        </message>
        <message>
            <source>info_popup_configuration_failed_message</source>
            <translation>La configuration distante a échoué : %1</translation>
        </message>
        <message>
            <source>info_popup_error_checking_update</source>
            <translation>Une erreur est survenue lors de la recherche de mises à jour. Réessayez plus tard ou contactez le support.</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_message</source>
            <translation>Une nouvelle version (%1) est disponible. %2</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_title</source>
            <translation>Nouvelle version disponible</translation>
        </message>
        <message>
            <source>info_popup_new_version_download_label</source>
            <translation>La télécharger</translation>
        </message>
        <message>
            <source>info_popup_storage_read_only_message</source>
            <translation>Votre historique de messages ne peut pas être écrit (%1). Il reste affiché, mais les nouveaux messages ne peuvent pas être conservés et ne sont pas envoyés.</translation>
        </message>
        <message>
            <source>info_popup_storage_set_aside_message</source>
            <translation>Votre historique de messages n'a pas pu être lu. Il a été mis de côté sous %1 et un nouvel historique a été commencé.</translation>
        </message>
        <message>
            <source>info_popup_storage_unavailable_message</source>
            <translation>Votre historique de messages ne peut pas être ouvert (%1). Il ne peut pas être affiché, et les nouveaux messages ne peuvent pas être conservés et ne sont pas envoyés.</translation>
        </message>
        <message>
            <source>info_popup_storage_write_failed_message</source>
            <translation>Un message n'a pas pu être enregistré (%1). Les messages qui ne peuvent pas être enregistrés ne sont pas envoyés : libérez de l'espace, puis renvoyez-les.</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_message</source>
            <translation>Votre version est à jour</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_title</source>
            <translation>À jour</translation>
        </message>
        <message>
            <source>instance_command_too_long</source>
            <translation>Kestrova-varno est déjà lancé, mais la commande est trop longue pour lui être transmise (%1 Kio au plus).</translation>
        </message>
        <message>
            <source>instance_not_answering</source>
            <translation>Kestrova-varno est déjà lancé mais ne répond pas : la commande n’a pas été transmise.</translation>
        </message>
        <message>
            <source>mark_all_read_action</source>
            <translation>Tout marquer comme lu</translation>
        </message>
        <message>
            <source>quit_action</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>remote_provisioning_dialog</source>
            <translation>Voulez-vous télécharger et appliquer la configuration distante depuis cette adresse ?</translation>
        </message>
        <message>
            <source>show_action</source>
            <translation>Afficher</translation>
        </message>
    </context>
    <context>
        <name>AuthenticationDialog</name>
        <message>
            <source>account_settings_dialog_invalid_password_message</source>
            <translation>La connexion a échoué pour le compte %1. Vous pouvez saisir à nouveau votre mot de passe ou vérifier les paramètres de votre compte.</translation>
        </message>
        <message>
            <source>account_settings_dialog_invalid_password_title</source>
            <translation>Authentification requise</translation>
        </message>
        <message>
            <source>assistant_account_login</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Veuillez saisir un mot de passe</translation>
        </message>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Confirmer</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Mot de passe</translation>
        </message>
    </context>
    <context>
        <name>CallCore</name>
        <message>
            <source>call_record_end_message</source>
            <translation>Enregistrement terminé</translation>
        </message>
        <message>
            <source>call_record_error_title</source>
            <translation>Échec de l'enregistrement</translation>
        </message>
        <message>
            <source>call_record_saved_in_file_message</source>
            <translation>L'enregistrement a été sauvegardé dans le fichier : %1</translation>
        </message>
        <message>
            <source>call_record_start_failed_message</source>
            <translation>L'appel n'a pas pu être enregistré.</translation>
        </message>
        <message>
            <source>call_stats_bandwidth_label</source>
            <translation>Bande passante : %1 %2 kbits/s %3 %4 kbits/s</translation>
        </message>
        <message>
            <source>call_stats_codec_label</source>
            <translation>Codec : %1 / %2 kHz</translation>
        </message>
        <message>
            <source>call_stats_fps_label</source>
            <translation>IPS : %1 %2 %3 %4</translation>
        </message>
        <message>
            <source>call_stats_jitter_buffer_label</source>
            <translation>Tampon de gigue : %1 ms</translation>
        </message>
        <message>
            <source>call_stats_loss_rate_label</source>
            <translation>Taux de perte : %1% %2%</translation>
        </message>
        <message>
            <source>call_stats_resolution_label</source>
            <translation>Résolution vidéo : %1 %2 %3 %4</translation>
        </message>
        <message>
            <source>media_encryption_dtls</source>
            <translation>DTLS</translation>
        </message>
        <message>
            <source>media_encryption_none</source>
            <translation>None</translation>
        </message>
        <message>
            <source>media_encryption_post_quantum</source>
            <translation>ZRTP - Post quantique</translation>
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
            <translation>Appel entrant</translation>
        </message>
        <message>
            <source>call_forwarded_history</source>
            <translation>Appel renvoyé</translation>
        </message>
        <message>
            <source>call_history_options_accessible_name</source>
            <translation>Options de l'historique d'appels</translation>
        </message>
        <message>
            <source>call_outgoing</source>
            <translation>Appel sortant</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>menu_add_address_to_contacts</source>
            <translation>Ajouter aux contacts</translation>
        </message>
        <message>
            <source>menu_copy_sip_address</source>
            <translation>Copier l'adresse SIP</translation>
        </message>
        <message>
            <source>menu_delete_history</source>
            <translation>Supprimer l'historique</translation>
        </message>
        <message>
            <source>menu_see_existing_contact</source>
            <translation>Voir le contact</translation>
        </message>
        <message>
            <source>notification_missed_call_title</source>
            <translation>Appel manqué</translation>
        </message>
        <message>
            <source>sip_address_copied_to_clipboard_message</source>
            <translation>L'adresse a été copiée dans le presse-papiers</translation>
        </message>
        <message>
            <source>sip_address_copied_to_clipboard_toast</source>
            <translation>Adresse SIP copiée</translation>
        </message>
        <message>
            <source>sip_address_copy_to_clipboard_error</source>
            <translation>Erreur lors de la copie de l'adresse</translation>
        </message>
    </context>
    <context>
        <name>CallForwardSettingsLayout</name>
        <message>
            <source>settings_call_forward_activate_subtitle</source>
            <translation>Renvoyer les appels vers la messagerie vocale ou un numéro / une adresse SIP</translation>
        </message>
        <message>
            <source>settings_call_forward_activate_title</source>
            <translation>Renvoyer les appels</translation>
        </message>
        <message>
            <source>settings_call_forward_address_cannot_be_empty</source>
            <translation>Un numéro ou une adresse SIP est obligatoire</translation>
        </message>
        <message>
            <source>settings_call_forward_address_invalid</source>
            <translation>Ce n’est pas un numéro ou une adresse SIP valide : les appels ne peuvent pas y être renvoyés</translation>
        </message>
        <message>
            <source>settings_call_forward_destination_choose</source>
            <translation>Renvoyer les appels vers :</translation>
        </message>
        <message>
            <source>settings_call_forward_no_voicemail</source>
            <translation>Votre compte n’a pas d’adresse de messagerie vocale : les appels ne peuvent pas y être renvoyés</translation>
        </message>
        <message>
            <source>settings_call_forward_sipaddress_placeholder</source>
            <translation>Jean.dupont</translation>
        </message>
        <message>
            <source>settings_call_forward_sipaddress_title</source>
            <translation>Numéro / adresse SIP :</translation>
        </message>
        <message>
            <source>settings_call_forward_to_sipaddress</source>
            <translation>Numéro / adresse SIP</translation>
        </message>
        <message>
            <source>settings_call_forward_to_voicemail</source>
            <translation>Messagerie vocale</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryLayout</name>
        <message>
            <source>contact_call_action</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>contact_message_action</source>
            <translation>Message</translation>
        </message>
        <message>
            <source>contact_video_call_action</source>
            <translation>Appel vidéo</translation>
        </message>
        <message>
            <source>meeting_info_join_title</source>
            <translation>Rejoindre la réunion</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryListView</name>
        <message>
            <source>call_name_accessible_button</source>
            <translation>Appeler %1</translation>
        </message>
    </context>
    <context>
        <name>CallHistoryPanel</name>
        <message>
            <source>call_forward_to_address_info</source>
            <translation>Renvoyer les appels vers : </translation>
        </message>
        <message>
            <source>call_forward_to_address_info_voicemail</source>
            <translation>Messagerie vocale</translation>
        </message>
        <message>
            <source>call_history_call_list_title</source>
            <translation>Appels</translation>
        </message>
        <message>
            <source>call_history_list_options_accessible_name</source>
            <translation>Options de l'historique d'appels</translation>
        </message>
        <message>
            <source>call_search_in_history</source>
            <translation>Rechercher un appel</translation>
        </message>
        <message>
            <source>create_new_call_accessible_name</source>
            <translation>Passer un nouvel appel</translation>
        </message>
        <message>
            <source>history_list_empty_history</source>
            <translation>Aucun appel dans l'historique</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Aucun résultat…</translation>
        </message>
        <message>
            <source>menu_delete_history</source>
            <translation>Supprimer l'historique</translation>
        </message>
    </context>
    <context>
        <name>CallLayout</name>
        <message>
            <source>call_ended_by_remote</source>
            <translation>Votre correspondant a mis fin à l'appel</translation>
        </message>
        <message>
            <source>call_ended_by_user</source>
            <translation>Vous avez mis fin à l'appel</translation>
        </message>
        <message>
            <source>conference_call_empty</source>
            <translation>En attente d'autres participants…</translation>
        </message>
        <message>
            <source>conference_share_link_title</source>
            <translation>Partager le lien</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Copié</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copied_to_clipboard</source>
            <translation>Le lien de la réunion a été copié dans le presse-papiers</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copy_failed</source>
            <translation>Le lien de la réunion n'a pas pu être copié dans le presse-papiers</translation>
        </message>
        <message>
            <source>meeting_event_conference_destroyed</source>
            <translation>Vous avez quitté la réunion</translation>
        </message>
    </context>
    <context>
        <name>CallList</name>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_popup_merge_calls_failed_message</source>
            <translation>Impossible de fusionner les appels !</translation>
        </message>
        <message>
            <source>local_group_call</source>
            <translation>Appel de groupe local</translation>
        </message>
        <message>
            <source>remote_group_call</source>
            <translation>Appel de groupe distant</translation>
        </message>
    </context>
    <context>
        <name>CallListView</name>
        <message>
            <source>call</source>
            <translation>Appel</translation>
        </message>
        <message>
            <source>end_call_name_accessible_name</source>
            <translation>Terminer l'appel %1</translation>
        </message>
        <message>
            <source>meeting</source>
            <translation>Réunion</translation>
        </message>
        <message>
            <source>ongoing_call_or_meeting</source>
            <translation>%1 en cours</translation>
        </message>
        <message>
            <source>pause_call_name_accessible_name</source>
            <translation>Mettre en pause l'appel %1</translation>
        </message>
        <message>
            <source>paused_call_or_meeting</source>
            <translation>%1 en pause</translation>
        </message>
        <message>
            <source>resume_call_name_accessible_name</source>
            <translation>Reprendre l'appel %1</translation>
        </message>
        <message>
            <source>transfer_call_name_accessible_name</source>
            <translation>Transférer l'appel %1</translation>
        </message>
    </context>
    <context>
        <name>CallModel</name>
        <message>
            <source>call_error_declined_by_user_toast</source>
            <translation>Vous avez refusé l'appel</translation>
        </message>
        <message>
            <source>call_error_do_not_disturb_toast</source>
            <translation>L'utilisateur ne peut pas être dérangé</translation>
        </message>
        <message>
            <source>call_error_forbidden_resource_toast</source>
            <translation>403 : Ressource interdite</translation>
        </message>
        <message>
            <source>call_error_forwarded_toast</source>
            <translation>Appel renvoyé</translation>
        </message>
        <message>
            <source>call_error_gone_toast</source>
            <translation>Cette adresse n'est plus en service</translation>
        </message>
        <message>
            <source>call_error_incompatible_media_params_toast</source>
            <translation>L'utilisateur ne peut pas accepter votre appel</translation>
        </message>
        <message>
            <source>call_error_io_error_toast</source>
            <translation>Service indisponible ou erreur réseau</translation>
        </message>
        <message>
            <source>call_error_meeting_cancelled_toast</source>
            <translation>Cette réunion a été annulée : impossible de la rejoindre</translation>
        </message>
        <message>
            <source>call_error_missed_toast</source>
            <translation>Appel manqué</translation>
        </message>
        <message>
            <source>call_error_no_response_toast</source>
            <translation>Pas de réponse</translation>
        </message>
        <message>
            <source>call_error_not_answered_toast</source>
            <translation>Délai de la requête dépassé</translation>
        </message>
        <message>
            <source>call_error_server_timeout_toast</source>
            <translation>Délai du serveur dépassé</translation>
        </message>
        <message>
            <source>call_error_temporarily_unavailable_toast</source>
            <translation>Temporairement indisponible</translation>
        </message>
        <message>
            <source>call_error_transferred_toast</source>
            <translation>Appel transféré</translation>
        </message>
        <message>
            <source>call_error_user_busy_toast</source>
            <translation>L'utilisateur est occupé</translation>
        </message>
        <message>
            <source>call_error_user_declined_toast</source>
            <translation>L'utilisateur a refusé l'appel</translation>
        </message>
        <message>
            <source>call_error_user_not_found_toast</source>
            <translation>L'utilisateur est introuvable</translation>
        </message>
    </context>
    <context>
        <name>CallPage</name>
        <message>
            <source>call_action_start_group_call</source>
            <translation>Lancer</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Nouvel appel</translation>
        </message>
        <message>
            <source>call_history_empty_title</source>
            <translation>Historique d'appels vide</translation>
        </message>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Appel de groupe</translation>
        </message>
        <message>
            <source>history_call_start_title</source>
            <translation>Nouvel appel</translation>
        </message>
        <message>
            <source>history_dialog_delete_all_call_logs_message</source>
            <translation>L'historique d'appels sera définitivement supprimé.</translation>
        </message>
        <message>
            <source>history_dialog_delete_all_call_logs_title</source>
            <translation>Supprimer l'historique d'appels ?</translation>
        </message>
        <message>
            <source>history_dialog_delete_call_logs_message</source>
            <translation>L'historique d'appels avec cet utilisateur sera définitivement supprimé.</translation>
        </message>
        <message>
            <source>history_dialog_delete_call_logs_title</source>
            <translation>Supprimer l'historique d'appels ?</translation>
        </message>
        <message>
            <source>return_to_call_history_accessible_name</source>
            <translation>Retour à l'historique d'appels</translation>
        </message>
    </context>
    <context>
        <name>CallSettingsLayout</name>
        <message>
            <source>choose_ringtone_file_accessible_name</source>
            <translation>Choisir le fichier de sonnerie</translation>
        </message>
        <message>
            <source>settings_call_devices_subtitle</source>
            <translation>Vous pouvez changer les périphériques de sortie audio, le micro et la caméra.</translation>
        </message>
        <message>
            <source>settings_call_devices_title</source>
            <translation>Périphériques</translation>
        </message>
        <message>
            <source>settings_call_enable_tones_subtitle</source>
            <translation>Activer les tonalités</translation>
        </message>
        <message>
            <source>settings_call_enable_tones_title</source>
            <translation>Tonalités</translation>
        </message>
        <message>
            <source>settings_calls_auto_record_title</source>
            <translation>Activer l'enregistrement automatique des appels</translation>
        </message>
        <message>
            <source>settings_calls_change_ringtone_title</source>
            <translation>Changer la sonnerie</translation>
        </message>
        <message>
            <source>settings_calls_command_line_title</source>
            <translation>Commande à lancer lors d'un appel entrant</translation>
        </message>
        <message>
            <source>settings_calls_command_line_title_place_holder</source>
            <translation>firefox "https://www.example.org/contacts?user=$1&amp;name=$2"</translation>
        </message>
        <message>
            <source>settings_calls_current_ringtone_filename</source>
            <translation>Sonnerie actuelle :</translation>
        </message>
        <message>
            <source>settings_calls_echo_canceller_subtitle</source>
            <translation>Évite que votre correspondant entende l'écho</translation>
        </message>
        <message>
            <source>settings_calls_echo_canceller_title</source>
            <translation>Annulateur d'écho</translation>
        </message>
        <message>
            <source>settings_calls_enable_video_title</source>
            <translation>Activer la vidéo</translation>
        </message>
    </context>
    <context>
        <name>CallSettingsPanel</name>
        <message>
            <source>close_name_panel_accessible_button</source>
            <translation>Fermer le panneau %1</translation>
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
            <translation>Vidéo</translation>
        </message>
    </context>
    <context>
        <name>CallsWindow</name>
        <message>
            <source>add</source>
            <translation>Ajouter</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowBanner</name>
        <message>
            <source>call_remote_recording</source>
            <translation>%1 enregistre l'appel</translation>
        </message>
        <message>
            <source>call_stop_recording</source>
            <translation>Arrêter l'enregistrement</translation>
        </message>
        <message>
            <source>call_stop_screen_sharing</source>
            <translation>Arrêter</translation>
        </message>
        <message>
            <source>call_user_is_recording</source>
            <translation>Vous enregistrez l'appel</translation>
        </message>
        <message>
            <source>conference_remote_is_recording</source>
            <translation>Quelqu'un enregistre la réunion</translation>
        </message>
        <message>
            <source>conference_user_is_recording</source>
            <translation>Vous enregistrez la réunion</translation>
        </message>
        <message>
            <source>conference_user_is_sharing_screen</source>
            <translation>Vous partagez votre écran</translation>
        </message>
        <message>
            <source>stop_recording_accessible_name</source>
            <translation>Arrêter l'enregistrement</translation>
        </message>
        <message>
            <source>stop_screen_sharing_accessible_name</source>
            <translation>Arrêter le partage d'écran</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowCloseGuard</name>
        <message>
            <source>call_close_window_dialog_message</source>
            <translation>La fenêtre va être fermée. Cela mettra fin à tous les appels en cours.</translation>
        </message>
        <message>
            <source>call_close_window_dialog_title</source>
            <translation>Terminer tous les appels en cours ?</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowConnectedButtons</name>
        <message>
            <source>call_action_pause_call</source>
            <translation>Mettre l'appel en pause</translation>
        </message>
        <message>
            <source>call_action_resume_call</source>
            <translation>Reprendre l'appel</translation>
        </message>
        <message>
            <source>call_action_start_new_call_hint</source>
            <translation>Passer un nouvel appel</translation>
        </message>
        <message>
            <source>call_action_transfer_call</source>
            <translation>Transférer l'appel</translation>
        </message>
        <message>
            <source>call_action_transfer_unavailable</source>
            <translation>Le transfert d’un appel passant par un serveur SIP n’est pas encore disponible</translation>
        </message>
        <message>
            <source>call_display_call_list_hint</source>
            <translation>Voir la liste des appels</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowControlBar</name>
        <message>
            <source>call_action_end_call</source>
            <translation>Terminer l'appel</translation>
        </message>
        <message>
            <source>call_activate_microphone</source>
            <translation>Activer le micro</translation>
        </message>
        <message>
            <source>call_activate_video_hint</source>
            <translation>Activer la vidéo</translation>
        </message>
        <message>
            <source>call_deactivate_microphone</source>
            <translation>Couper le micro</translation>
        </message>
        <message>
            <source>call_deactivate_video_hint</source>
            <translation>Désactiver la vidéo</translation>
        </message>
        <message>
            <source>call_manage_participants_hint</source>
            <translation>Gérer les participants</translation>
        </message>
        <message>
            <source>call_more_options_hint</source>
            <translation>Plus d'options…</translation>
        </message>
        <message>
            <source>call_open_chat_hint</source>
            <translation>Ouvrir la conversation…</translation>
        </message>
        <message>
            <source>call_share_screen_hint</source>
            <translation>Partager l'écran…</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowEnding</name>
        <message>
            <source>conference_join_failed</source>
            <translation>Impossible de rejoindre la réunion</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowHeader</name>
        <message>
            <source>call_dir</source>
            <translation>Appel %1</translation>
        </message>
        <message>
            <source>call_ended</source>
            <translation>Appel terminé</translation>
        </message>
        <message>
            <source>call_paused</source>
            <translation>Appel en pause</translation>
        </message>
        <message>
            <source>call_paused_by_remote</source>
            <translation>Appel mis en pause par votre correspondant</translation>
        </message>
        <message>
            <source>call_stats_title</source>
            <translation>Statistiques</translation>
        </message>
        <message>
            <source>conference_paused</source>
            <translation>Réunion en pause</translation>
        </message>
        <message>
            <source>open_statistic_panel_accessible_name</source>
            <translation>Ouvrir le panneau des statistiques</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowIncomingButtons</name>
        <message>
            <source>call_action_accept</source>
            <translation>Accepter</translation>
        </message>
        <message>
            <source>call_action_accept_with_video</source>
            <translation>Accepter avec la vidéo</translation>
        </message>
        <message>
            <source>call_action_decline</source>
            <translation>Refuser</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowJoin</name>
        <message>
            <source>conference_error_empty_uri</source>
            <translation>La réunion n'a pas pu démarrer à cause d'une erreur d'adresse.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowOptionsMenu</name>
        <message>
            <source>call_action_change_conference_layout</source>
            <translation>Modifier la disposition</translation>
        </message>
        <message>
            <source>call_action_full_screen</source>
            <translation>Mode plein écran</translation>
        </message>
        <message>
            <source>call_action_go_to_settings</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>call_action_record</source>
            <translation>Enregistrer l'appel</translation>
        </message>
        <message>
            <source>call_action_show_dialer</source>
            <translation>Pavé numérique</translation>
        </message>
        <message>
            <source>call_action_stop_recording</source>
            <translation>Terminer l'enregistrement</translation>
        </message>
        <message>
            <source>call_activate_speaker_hint</source>
            <translation>Activer le haut-parleur</translation>
        </message>
        <message>
            <source>call_deactivate_speaker_hint</source>
            <translation>Couper le haut-parleur</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowPanelPages</name>
        <message>
            <source>Merger tous les appels</source>
            <translation>Fusionner tous les appels</translation>
        </message>
        <message>
            <source>call_action_change_layout</source>
            <translation>Modifier la disposition</translation>
        </message>
        <message>
            <source>call_action_go_to_calls_list</source>
            <translation>Liste des appels</translation>
        </message>
        <message>
            <source>call_action_go_to_settings</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>call_action_merge_unavailable</source>
            <translation>La fusion d’appels passant par un serveur SIP n’est pas encore disponible</translation>
        </message>
        <message>
            <source>call_action_show_dialer</source>
            <translation>Pavé numérique</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Nouvel appel</translation>
        </message>
        <message>
            <source>call_encryption_title</source>
            <translation>Chiffrement</translation>
        </message>
        <message>
            <source>call_stats_title</source>
            <translation>Statistiques</translation>
        </message>
        <message>
            <source>call_transfer_current_call_title</source>
            <translation>Transférer %1 à…</translation>
        </message>
        <message>
            <source>conference_action_screen_sharing</source>
            <translation>Partager votre écran</translation>
        </message>
        <message>
            <source>conference_participants_list_title</source>
            <translation>Participants (%1)</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowParticipantsPage</name>
        <message>
            <source>conference_participants_list_title</source>
            <translation>Participants (%1)</translation>
        </message>
        <message>
            <source>conference_share_link_title</source>
            <translation>Partager le lien de la réunion</translation>
        </message>
        <message>
            <source>copied</source>
            <translation>Copié</translation>
        </message>
        <message numerus="yes">
            <source>group_call_participant_selected</source>
            <translation>
                <numerusform>%1 participant sélectionné</numerusform>
                <numerusform>%1 participants sélectionnés</numerusform>
            </translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copied_to_clipboard</source>
            <translation>Le lien de la réunion a été copié dans le presse-papiers</translation>
        </message>
        <message>
            <source>information_popup_meeting_address_copy_failed</source>
            <translation>Le lien de la réunion n'a pas pu être copié dans le presse-papiers</translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Ajouter des participants</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowSecurity</name>
        <message>
            <source>call_can_be_trusted_toast</source>
            <translation>Appareil de confiance</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowSecurityState</name>
        <message>
            <source>call_not_encrypted</source>
            <translation>Appel non chiffré</translation>
        </message>
        <message>
            <source>call_srtp_point_to_point_encrypted</source>
            <translation>Appel chiffré de point à point</translation>
        </message>
        <message>
            <source>call_waiting_for_encryption_info</source>
            <translation>En attente du chiffrement</translation>
        </message>
        <message>
            <source>call_zrtp_end_to_end_encrypted</source>
            <translation>Appel chiffré de bout en bout</translation>
        </message>
        <message>
            <source>call_zrtp_sas_validation_required</source>
            <translation>Vérification nécessaire</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowTransfer</name>
        <message>
            <source>call_transfer_failed_toast</source>
            <translation>Le transfert a échoué</translation>
        </message>
        <message>
            <source>call_transfer_in_progress_toast</source>
            <translation>Transfert en cours, veuillez patienter</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>CallsWindowTransferPage</name>
        <message>
            <source>call_transfer_confirm_dialog_message</source>
            <translation>Vous allez transférer %1 à %2.</translation>
        </message>
        <message>
            <source>call_transfer_confirm_dialog_tittle</source>
            <translation>Confirmer le transfert</translation>
        </message>
        <message>
            <source>call_transfer_current_call_title</source>
            <translation>Transférer %1 à…</translation>
        </message>
    </context>
    <context>
        <name>CarddavSettingsLayout</name>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_synchronization_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_cleartext_details</source>
            <translation>Toute personne sur le trajet pourrait le lire. Une adresse https le protège.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_cleartext_message</source>
            <translation>Le mot de passe transiterait en clair jusqu'à %1. L'envoyer quand même ?</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_error</source>
            <translation>Vérifiez que toutes les informations ont été saisies.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_url_error</source>
            <translation>L’URL du serveur n’est pas valide : saisissez une adresse comme https://dav.example.org/contacts/. Rien n’a été enregistré.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_synchronization_error_message</source>
            <translation>Erreur de synchronisation : %1</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_synchronization_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_realm_title</source>
            <translation>Domaine d'authentification</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_server_url_title</source>
            <translation>URL du serveur</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_subtitle</source>
            <translation>Ajoutez un carnet d'adresses CardDAV pour synchroniser vos contacts Kestrova avec un carnet d'adresses tiers.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_synchronization_success_message</source>
            <translation>Le carnet d'adresses CardDAV est synchronisé.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_title</source>
            <translation>Carnet d'adresses CardDAV</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_use_as_default_title</source>
            <translation>Enregistrer ici les nouveaux contacts</translation>
        </message>
        <message>
            <source>settings_contacts_delete_carddav_server_title</source>
            <translation>Supprimer le carnet d'adresses CardDAV ?</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Nom d'affichage</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Nom d'utilisateur</translation>
        </message>
    </context>
    <context>
        <name>ChangeLayoutForm</name>
        <message>
            <source>conference_layout_active_speaker</source>
            <translation>Intervenant actif</translation>
        </message>
        <message>
            <source>conference_layout_audio_only</source>
            <translation>Audio uniquement</translation>
        </message>
        <message>
            <source>conference_layout_grid</source>
            <translation>Mosaïque</translation>
        </message>
    </context>
    <context>
        <name>ChatAudioContent</name>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_voice_message_error_message</source>
            <translation>Échec de la création du message vocal : erreur de l’enregistreur</translation>
        </message>
    </context>
    <context>
        <name>ChatCore</name>
        <message>
            <source>info_popup_error_delete_chat</source>
            <translation>La conversation n'a pas pu être supprimée</translation>
        </message>
        <message>
            <source>info_popup_error_delete_history</source>
            <translation>L'historique des messages n'a pas pu être supprimé</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_toast_deleted_message_history</source>
            <translation>L'historique des messages a été supprimé</translation>
        </message>
        <message>
            <source>info_toast_deleted_title</source>
            <translation>Supprimé</translation>
        </message>
    </context>
    <context>
        <name>ChatDroppableTextArea</name>
        <message>
            <source>cannot_record_while_in_call_tooltip</source>
            <translation>Impossible d’enregistrer un message pendant un appel</translation>
        </message>
        <message>
            <source>chat_text_only_files_tooltip</source>
            <translation>Les fichiers nécessitent le serveur de discussion du service de démonstration : cette conversation ne transporte que du texte</translation>
        </message>
        <message>
            <source>chat_text_only_voice_tooltip</source>
            <translation>Les messages vocaux nécessitent le serveur de discussion du service de démonstration : cette conversation ne transporte que du texte</translation>
        </message>
        <message>
            <source>chat_view_send_area_placeholder_text</source>
            <translation>Dites quelque chose…</translation>
        </message>
        <message>
            <source>chat_voice_message_creation_error</source>
            <translation>Le message vocal n’a pas pu être créé</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>ChatListView</name>
        <message>
            <source>chat_list_delete_chat_popup_message</source>
            <translation>Cette conversation et tous ses messages seront supprimés. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>chat_list_delete_chat_popup_title</source>
            <translation>Supprimer la conversation ?</translation>
        </message>
        <message>
            <source>chat_list_leave_chat_popup_message</source>
            <translation>Vous ne pourrez plus envoyer ni recevoir de messages dans cette conversation. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>chat_list_leave_chat_popup_title</source>
            <translation>Quitter la conversation ?</translation>
        </message>
        <message>
            <source>chat_message_draft_sending_text</source>
            <translation>Brouillon : %1</translation>
        </message>
        <message>
            <source>chat_message_is_writing_info</source>
            <translation>%1 est en train d'écrire…</translation>
        </message>
        <message>
            <source>chat_room_delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>chat_room_leave</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>chat_room_mark_as_read</source>
            <translation>Marquer comme lu</translation>
        </message>
        <message>
            <source>chat_room_mute</source>
            <translation>Mettre en sourdine</translation>
        </message>
        <message>
            <source>chat_room_unmute</source>
            <translation>Réactiver le son</translation>
        </message>
    </context>
    <context>
        <name>ChatMessage</name>
        <message>
            <source>chat_message_forwarded</source>
            <translation>Transféré</translation>
        </message>
        <message>
            <source>chat_message_remote_replied</source>
            <translation>%1 a répondu à</translation>
        </message>
        <message>
            <source>chat_message_remote_replied_to</source>
            <translation>%1 a répondu à %2</translation>
        </message>
        <message>
            <source>chat_message_user_replied</source>
            <translation>Vous avez répondu</translation>
        </message>
        <message>
            <source>chat_message_user_replied_to</source>
            <translation>Vous avez répondu à %1</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageActions</name>
        <message>
            <source>chat_message_copied_to_clipboard_title</source>
            <translation>Copié</translation>
        </message>
        <message>
            <source>chat_message_copied_to_clipboard_toast</source>
            <translation>dans le presse-papiers</translation>
        </message>
        <message>
            <source>chat_message_copy</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>chat_message_copy_selection</source>
            <translation>Copier la sélection</translation>
        </message>
        <message>
            <source>chat_message_delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>chat_message_forward</source>
            <translation>Transférer</translation>
        </message>
        <message>
            <source>chat_message_reception_info</source>
            <translation>Infos de réception</translation>
        </message>
        <message>
            <source>chat_message_reply</source>
            <translation>Répondre</translation>
        </message>
        <message>
            <source>chat_message_send_again</source>
            <translation>Renvoyer</translation>
        </message>
        <message>
            <source>chat_text_only_reactions_tooltip</source>
            <translation>Les réactions nécessitent le serveur de discussion du service de démonstration : cette conversation ne transporte que du texte</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentCore</name>
        <message>
            <source>download_file_default_error</source>
            <translation>Erreur de téléchargement du fichier %1</translation>
        </message>
        <message>
            <source>info_popup_error_titile</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>popup_open_file_error_does_not_exist_message</source>
            <translation>Impossible d'ouvrir le fichier : chemin inconnu (%1)</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentList</name>
        <message numerus="yes">
            <source>popup_error_file_too_big_message</source>
            <translation>
                <numerusform>%n fichier a été ignoré car il dépasse la taille maximale. (Limite de taille=%2)</numerusform>
                <numerusform>%n fichiers ont été ignorés car ils dépassent la taille maximale. (Limite de taille=%2)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>popup_error_max_files_count_message</source>
            <translation>
                <numerusform>Vous pouvez envoyer 12 fichiers au maximum à la fois. %n fichier a été ignoré</numerusform>
                <numerusform>Vous pouvez envoyer 12 fichiers au maximum à la fois. %n fichiers ont été ignorés</numerusform>
            </translation>
        </message>
        <message>
            <source>popup_error_nb_files_not_found_message</source>
            <translation>%1 fichiers n'ont pas été trouvés</translation>
        </message>
        <message>
            <source>popup_error_path_does_not_exist_message</source>
            <translation>Fichier introuvable : %1</translation>
        </message>
        <message>
            <source>popup_error_title</source>
            <translation>Erreur lors de l'ajout du fichier</translation>
        </message>
        <message>
            <source>popup_error_unsupported_file_message</source>
            <translation>Impossible de trouver un type MIME pris en charge pour : `%1`.</translation>
        </message>
        <message>
            <source>popup_error_unsupported_files_message</source>
            <translation>Impossible de trouver un type MIME pris en charge pour %1 fichiers.</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageContentModel</name>
        <message>
            <source>download_error_object_doesnt_exist</source>
            <translation>Erreur interne : le message associé à ce contenu n'existe plus !</translation>
        </message>
        <message>
            <source>download_file_error_file_transfer_unavailable</source>
            <translation>Ce fichier a déjà été téléchargé et n'est plus sur le serveur. Votre correspondant doit vous le renvoyer si vous voulez l'obtenir</translation>
        </message>
        <message>
            <source>download_file_error_no_safe_file_path</source>
            <translation>Impossible de créer un chemin de fichier sûr pour : %1</translation>
        </message>
        <message>
            <source>download_file_error_not_written</source>
            <translation>Le fichier %1 n'a pas pu être écrit : %2</translation>
        </message>
        <message>
            <source>download_file_error_null_name</source>
            <translation>Le contenu n'a pas de nom, impossible de le télécharger !</translation>
        </message>
        <message>
            <source>download_file_error_unable_to_download</source>
            <translation>Impossible de télécharger le fichier de l'entrée %1</translation>
        </message>
        <message>
            <source>download_file_server_error</source>
            <translation>Erreur lors du téléchargement du contenu : %1</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageCore</name>
        <message>
            <source>all_reactions_label</source>
            <translation>Réactions</translation>
        </message>
        <message>
            <source>info_popup_error_delete_message</source>
            <translation>Le message n'a pas pu être supprimé</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_toast_deleted_message</source>
            <translation>Le message a été supprimé</translation>
        </message>
        <message>
            <source>info_toast_deleted_title</source>
            <translation>Supprimé</translation>
        </message>
    </context>
    <context>
        <name>ChatMessageInvitationBubble</name>
        <message>
            <source>ics_bubble_description_title</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>ics_bubble_join</source>
            <translation>Rejoindre</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_cancelled</source>
            <translation>La réunion a été annulée</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_modified</source>
            <translation>La réunion a été modifiée</translation>
        </message>
        <message>
            <source>ics_bubble_meeting_time_range</source>
            <translation>de %1 à %2 (UTC%3)</translation>
        </message>
        <message numerus="yes">
            <source>ics_bubble_participants</source>
            <translation>
                <numerusform>%1 participant</numerusform>
                <numerusform>%1 participants</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>ChatMessagesListNotice</name>
        <message>
            <source>chat_message_list_encrypted_header_message</source>
            <translation>Les messages de cette conversation sont chiffrés de bout en bout.
Seul votre correspondant peut les déchiffrer.</translation>
        </message>
        <message>
            <source>chat_message_list_encrypted_header_title</source>
            <translation>Conversation chiffrée de bout en bout</translation>
        </message>
        <message>
            <source>chat_message_list_not_encrypted_header_message</source>
            <translation>Les messages ne sont pas chiffrés de bout en bout, 
 veillez à ne partager aucune information sensible !</translation>
        </message>
        <message>
            <source>unencrypted_conversation_warning</source>
            <translation>Cette conversation n'est pas chiffrée !</translation>
        </message>
    </context>
    <context>
        <name>ChatMessagesListView</name>
        <message>
            <source>chat_message_delete_dialog_message</source>
            <translation>Il sera retiré de cette conversation.</translation>
        </message>
        <message>
            <source>chat_message_delete_dialog_title</source>
            <translation>Supprimer ce message ?</translation>
        </message>
        <message>
            <source>chat_message_is_writing_info</source>
            <translation>%1 est en train d'écrire…</translation>
        </message>
        <message>
            <source>info_popup_first_result_message</source>
            <translation>Premier résultat atteint</translation>
        </message>
        <message>
            <source>info_popup_last_result_message</source>
            <translation>Dernier résultat atteint</translation>
        </message>
        <message>
            <source>info_popup_no_result_message</source>
            <translation>Aucun résultat trouvé</translation>
        </message>
        <message>
            <source>popup_info_find_message_title</source>
            <translation>Rechercher un message</translation>
        </message>
    </context>
    <context>
        <name>ChatPage</name>
        <message>
            <source>chat_action_start_group_chat</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>chat_action_start_new_chat</source>
            <translation>Nouvelle conversation</translation>
        </message>
        <message>
            <source>chat_creation_in_progress</source>
            <translation>Création de la conversation en cours…</translation>
        </message>
        <message>
            <source>chat_empty_title</source>
            <translation>Aucune conversation</translation>
        </message>
        <message>
            <source>chat_start_group_chat_title</source>
            <translation>Nouveau groupe</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Nouvelle conversation</translation>
        </message>
        <message>
            <source>info_popup_chatroom_creation_failed</source>
            <translation>La création de la conversation a échoué !</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_chat_creation_failed_message</source>
            <translation>La création a échoué</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>loading_popup_chatroom_creation_pending_message</source>
            <translation>Création de la conversation en cours...</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>ChatPageList</name>
        <message>
            <source>chat_list_empty_history</source>
            <translation>Aucune conversation dans l'historique</translation>
        </message>
        <message>
            <source>chat_list_options_accessible_name</source>
            <translation>Options de la liste des conversations</translation>
        </message>
        <message>
            <source>chat_list_title</source>
            <translation>Conversations</translation>
        </message>
        <message>
            <source>chat_search_in_history</source>
            <translation>Rechercher une conversation</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Nouvelle conversation</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Aucun résultat…</translation>
        </message>
        <message>
            <source>menu_mark_all_as_read</source>
            <translation>Tout marquer comme lu</translation>
        </message>
    </context>
    <context>
        <name>ChatSettingsLayout</name>
        <message>
            <source>settings_chat_attached_files_auto_download_subtitle</source>
            <translation>Télécharger automatiquement les fichiers reçus dans les conversations</translation>
        </message>
        <message>
            <source>settings_chat_attached_files_auto_download_title</source>
            <translation>Téléchargement automatique</translation>
        </message>
        <message>
            <source>settings_chat_attached_files_title</source>
            <translation>Fichiers joints</translation>
        </message>
        <message>
            <source>settings_chat_display_notification_content_subtitle</source>
            <translation>Afficher le contenu du message reçu</translation>
        </message>
        <message>
            <source>settings_chat_display_notification_content_title</source>
            <translation>Afficher le contenu</translation>
        </message>
        <message>
            <source>settings_chat_notifications_title</source>
            <translation>Notifications</translation>
        </message>
    </context>
    <context>
        <name>CliModel</name>
        <message>
            <source>accept_function_description</source>
            <translation>Accepter</translation>
        </message>
        <message>
            <source>bye_function_description</source>
            <translation>Raccrocher</translation>
        </message>
        <message>
            <source>call_function_description</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>decline_function_description</source>
            <translation>Refuser</translation>
        </message>
        <message>
            <source>fetch_config_function_description</source>
            <translation>Récupérer la configuration</translation>
        </message>
        <message>
            <source>show_function_description</source>
            <translation>Afficher</translation>
        </message>
    </context>
    <context>
        <name>ComboSetting</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Verrouillé par votre administrateur</translation>
        </message>
    </context>
    <context>
        <name>ConferenceInfoCore</name>
        <message>
            <source>information_popup_disconnected_account_message</source>
            <translation>Votre compte est déconnecté</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_declined</source>
            <translation>refusée</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_line</source>
            <translation>%1 : %2</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_not_found</source>
            <translation>adresse inconnue</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_not_sent</source>
            <translation>n’a pas pu être envoyée</translation>
        </message>
        <message>
            <source>meeting_invitation_failed_refused</source>
            <translation>refusée par le service</translation>
        </message>
        <message>
            <source>meeting_invitations_failed_message</source>
            <translation>La réunion est conservée, mais ces participants n’ont pas été invités :</translation>
        </message>
        <message>
            <source>meeting_invitations_failed_title</source>
            <translation>Invitations non envoyées</translation>
        </message>
    </context>
    <context>
        <name>ConfirmationPopup</name>
        <message>
            <source>dialog_cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Confirmer</translation>
        </message>
    </context>
    <context>
        <name>ContactDetail</name>
        <message>
            <source>call_adress_accessible_name</source>
            <translation>Appeler l'adresse %1</translation>
        </message>
        <message>
            <source>contact_call_action</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>contact_details_actions_title</source>
            <translation>Autres actions</translation>
        </message>
        <message>
            <source>contact_details_add_to_favourites</source>
            <translation>Ajouter aux favoris</translation>
        </message>
        <message>
            <source>contact_details_company_name</source>
            <translation>Société :</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Supprimer le contact</translation>
        </message>
        <message>
            <source>contact_details_edit</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>contact_details_job_title</source>
            <translation>Profession :</translation>
        </message>
        <message>
            <source>contact_details_numbers_and_addresses_title</source>
            <translation>Coordonnées</translation>
        </message>
        <message>
            <source>contact_details_remove_from_favourites</source>
            <translation>Retirer des favoris</translation>
        </message>
        <message>
            <source>contact_details_share</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>contact_details_share_email_title</source>
            <translation>Partager le contact</translation>
        </message>
        <message>
            <source>contact_details_share_error_mesage</source>
            <translation>La création de la VCard a échoué</translation>
        </message>
        <message>
            <source>contact_details_share_success_mesage</source>
            <translation>La VCard a été enregistrée dans %1</translation>
        </message>
        <message>
            <source>contact_details_share_success_title</source>
            <translation>VCard créée</translation>
        </message>
        <message>
            <source>contact_details_trust_title</source>
            <translation>Confiance</translation>
        </message>
        <message>
            <source>contact_message_action</source>
            <translation>Message</translation>
        </message>
        <message>
            <source>contact_video_call_action</source>
            <translation>Appel vidéo</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>ContactDetailLayout</name>
        <message>
            <source>expand_accessible_name</source>
            <translation>Déplier %1</translation>
        </message>
        <message>
            <source>more_info_accessible_name</source>
            <translation>Plus d'informations %1</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>Replier %1</translation>
        </message>
    </context>
    <context>
        <name>ContactDeviceTrust</name>
        <message>
            <source>contact_details_no_device_found</source>
            <translation>Aucun appareil</translation>
        </message>
        <message>
            <source>contact_device_without_name</source>
            <translation>Appareil inconnu</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_title</source>
            <translation>Niveau de confiance - Appareils vérifiés</translation>
        </message>
        <message>
            <source>contact_make_call_check_device_trust</source>
            <translation>Vérifier</translation>
        </message>
        <message>
            <source>verify_device_accessible_name</source>
            <translation>Vérifier l'appareil %1</translation>
        </message>
    </context>
    <context>
        <name>ContactEdition</name>
        <message>
            <source>close_accessible_name</source>
            <translation>Fermer %1</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>contact_details_edit</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>contact_editor_add_image_label</source>
            <translation>Ajouter une image</translation>
        </message>
        <message>
            <source>contact_editor_dialog_cancel_change_message</source>
            <translation>Les modifications seront perdues. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>contact_editor_mandatory_address_or_number_not_filled</source>
            <translation>Veuillez saisir une adresse SIP ou un numéro de téléphone</translation>
        </message>
        <message>
            <source>contact_editor_mandatory_first_name_or_company_not_filled</source>
            <translation>Veuillez saisir un prénom ou un nom d'entreprise</translation>
        </message>
        <message>
            <source>contact_editor_title</source>
            <translation>Modifier le contact</translation>
        </message>
        <message>
            <source>delete_contact_image_accessible_name</source>
            <translation>Supprimer l'image du contact</translation>
        </message>
        <message>
            <source>edit_contact_image_accessible_name</source>
            <translation>Modifier l'image du contact</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Enregistrer</translation>
        </message>
    </context>
    <context>
        <name>ContactEditionFields</name>
        <message>
            <source>contact_editor_company</source>
            <translation>Entreprise</translation>
        </message>
        <message>
            <source>contact_editor_first_name</source>
            <translation>Prénom</translation>
        </message>
        <message>
            <source>contact_editor_invalid_address</source>
            <translation>Adresse invalide</translation>
        </message>
        <message>
            <source>contact_editor_invalid_phone_number</source>
            <translation>Numéro de téléphone invalide</translation>
        </message>
        <message>
            <source>contact_editor_job_title</source>
            <translation>Poste</translation>
        </message>
        <message>
            <source>contact_editor_last_name</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>new_phone_number_accessible_name</source>
            <translation>Nouveau numéro de téléphone</translation>
        </message>
        <message>
            <source>new_sip_address_accessible_name</source>
            <translation>Nouvelle adresse SIP</translation>
        </message>
        <message>
            <source>phone</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>phone_number_number_accessible_name</source>
            <translation>Numéro de téléphone %1</translation>
        </message>
        <message>
            <source>remove_phone_number_accessible_name</source>
            <translation>Supprimer le numéro de téléphone %1</translation>
        </message>
        <message>
            <source>remove_sip_address_accessible_name</source>
            <translation>Supprimer l'adresse SIP %1</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>Adresse SIP</translation>
        </message>
        <message>
            <source>sip_address_number_accessible_name</source>
            <translation>Adresse SIP %1</translation>
        </message>
    </context>
    <context>
        <name>ContactListItem</name>
        <message>
            <source>contact_sharing_email_title</source>
            <translation>Partager le contact</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_error</source>
            <translation>La création de la VCard a échoué</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_success</source>
            <translation>La VCard a été enregistrée dans %1</translation>
        </message>
        <message>
            <source>information_popup_vcard_creation_title</source>
            <translation>VCard créée</translation>
        </message>
    </context>
    <context>
        <name>ContactListItemMenu</name>
        <message>
            <source>Partager</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>contact_details_add_to_favourites</source>
            <translation>Ajouter aux favoris</translation>
        </message>
        <message>
            <source>contact_details_delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>contact_details_remove_from_favourites</source>
            <translation>Retirer des favoris</translation>
        </message>
    </context>
    <context>
        <name>ContactListView</name>
        <message>
            <source>expand_accessible_name</source>
            <translation>Développer %1</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>Réduire %1</translation>
        </message>
    </context>
    <context>
        <name>ContactPage</name>
        <message>
            <source>bottom_navigation_contacts_label</source>
            <translation>Contacts</translation>
        </message>
        <message>
            <source>contact_deleted_message</source>
            <translation>%1 a été supprimé</translation>
        </message>
        <message>
            <source>contact_deleted_toast</source>
            <translation>Contact supprimé</translation>
        </message>
        <message>
            <source>contact_dialog_delete_message</source>
            <translation>Ce contact sera définitivement supprimé.</translation>
        </message>
        <message>
            <source>contact_dialog_delete_title</source>
            <translation>Supprimer %1 ?</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_help_message</source>
            <translation>Vérifiez les appareils de votre contact pour confirmer que vos communications seront sécurisées et sans compromission. Quand tous seront vérifiés, vous atteindrez le niveau de confiance maximum.</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_help_title</source>
            <translation>Niveau de confiance</translation>
        </message>
        <message>
            <source>contact_edit_title</source>
            <translation>Modifier le contact</translation>
        </message>
        <message>
            <source>contact_list_empty</source>
            <translation>Aucun contact pour le moment</translation>
        </message>
        <message>
            <source>contact_new_title</source>
            <translation>Nouveau contact</translation>
        </message>
        <message>
            <source>contacts_add</source>
            <translation>Ajouter un contact</translation>
        </message>
        <message>
            <source>contacts_list_empty</source>
            <translation>Aucun contact pour le moment</translation>
        </message>
        <message>
            <source>create</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>create_contact_accessible_name</source>
            <translation>Créer un nouveau contact</translation>
        </message>
        <message>
            <source>dialog_ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Aucun résultat…</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>search_bar_look_for_contact_text</source>
            <translation>Rechercher un contact</translation>
        </message>
    </context>
    <context>
        <name>ContactVerifyDevicePopup</name>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_popup_message</source>
            <translation>Pour augmenter le niveau de confiance, vous devez appeler les appareils de votre contact et valider un code.&lt;br&gt;&lt;br&gt;Vous êtes sur le point d'appeler « %1 », voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>contact_dialog_devices_trust_popup_title</source>
            <translation>Augmenter le niveau de confiance</translation>
        </message>
        <message>
            <source>dialog_call</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>popup_do_not_show_again</source>
            <translation>Ne plus afficher</translation>
        </message>
    </context>
    <context>
        <name>ContactsSettingsLayout</name>
        <message>
            <source>edit_cardav_server_accessible_name</source>
            <translation>Modifier le carnet d'adresses CardDAV %1</translation>
        </message>
        <message>
            <source>edit_ldap_server_accessible_name</source>
            <translation>Modifier le serveur LDAP %1</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>settings_contacts_add_carddav_server_title</source>
            <translation>Ajouter un carnet d'adresses CardDAV</translation>
        </message>
        <message>
            <source>settings_contacts_add_ldap_server_title</source>
            <translation>Ajouter un serveur LDAP</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_popup_invalid_url_error</source>
            <translation>L’URL du serveur n’est pas valide : saisissez une adresse comme https://dav.example.org/contacts/. Rien n’a été enregistré.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_subtitle</source>
            <translation>Ajoutez un carnet d'adresses CardDAV pour synchroniser vos contacts Kestrova avec un carnet d'adresses tiers.</translation>
        </message>
        <message>
            <source>settings_contacts_carddav_title</source>
            <translation>Carnet d'adresses CardDAV</translation>
        </message>
        <message>
            <source>settings_contacts_edit_carddav_server_title</source>
            <translation>Modifier un carnet d'adresses CardDAV</translation>
        </message>
        <message>
            <source>settings_contacts_edit_ldap_server_title</source>
            <translation>Modifier un serveur LDAP</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_subtitle</source>
            <translation>Ajoutez vos serveurs LDAP pour pouvoir les interroger depuis la barre de recherche.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_title</source>
            <translation>Serveurs LDAP</translation>
        </message>
        <message>
            <source>use_cardav_server_accessible_name</source>
            <translation>Utiliser le carnet d'adresses CardDAV %1</translation>
        </message>
        <message>
            <source>use_ldap_server_accessible_name</source>
            <translation>Utiliser le serveur LDAP %1</translation>
        </message>
    </context>
    <context>
        <name>ContactsSettingsProviderLayout</name>
        <message>
            <source>add</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <source>information_popup_changes_saved</source>
            <translation>Les modifications ont été enregistrées</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
    </context>
    <context>
        <name>ContextualPage</name>
        <message>
            <source>back</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>ConversationInfos</name>
        <message>
            <source>chat_text_only_ephemeral_tooltip</source>
            <translation>Les messages éphémères nécessitent le serveur de discussion du service de démonstration : cette conversation ne transporte que du texte</translation>
        </message>
        <message>
            <source>group_infos_copy_sip_address</source>
            <translation>Copier l'adresse SIP</translation>
        </message>
        <message>
            <source>group_infos_delete_history</source>
            <translation>Supprimer l'historique</translation>
        </message>
        <message>
            <source>group_infos_delete_history_toast_message</source>
            <translation>Tous les messages seront supprimés de la conversation. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>group_infos_delete_history_toast_title</source>
            <translation>Supprimer l'historique ?</translation>
        </message>
        <message>
            <source>group_infos_enable_ephemerals</source>
            <translation>Activer les messages éphémères</translation>
        </message>
        <message>
            <source>group_infos_ephemerals</source>
            <translation>Messages éphémères : </translation>
        </message>
        <message>
            <source>group_infos_leave_room</source>
            <translation>Quitter la conversation</translation>
        </message>
        <message>
            <source>group_infos_leave_room_toast_message</source>
            <translation>Tous les messages seront supprimés de la conversation. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>group_infos_leave_room_toast_title</source>
            <translation>Quitter la conversation ?</translation>
        </message>
        <message>
            <source>group_infos_media_docs</source>
            <translation>Médias &amp; documents</translation>
        </message>
        <message>
            <source>group_infos_meeting</source>
            <translation>Programmer une réunion</translation>
        </message>
        <message>
            <source>group_infos_other_actions</source>
            <translation>Autres actions</translation>
        </message>
        <message>
            <source>group_infos_participants</source>
            <translation>Participants (%1)</translation>
        </message>
        <message>
            <source>group_infos_shared_docs</source>
            <translation>Documents partagés</translation>
        </message>
        <message>
            <source>group_infos_shared_medias</source>
            <translation>Médias partagés</translation>
        </message>
        <message>
            <source>one_one_infos_call</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>one_one_infos_create_contact</source>
            <translation>Créer un contact</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history</source>
            <translation>Supprimer l'historique</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history_toast_message</source>
            <translation>Tous les messages seront supprimés de la conversation. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>one_one_infos_delete_history_toast_title</source>
            <translation>Supprimer l'historique ?</translation>
        </message>
        <message>
            <source>one_one_infos_enable_ephemerals</source>
            <translation>Activer les messages éphémères</translation>
        </message>
        <message>
            <source>one_one_infos_ephemerals</source>
            <translation>Messages éphémères : </translation>
        </message>
        <message>
            <source>one_one_infos_mute</source>
            <translation>Mettre en sourdine</translation>
        </message>
        <message>
            <source>one_one_infos_open_contact</source>
            <translation>Voir le contact</translation>
        </message>
        <message>
            <source>one_one_infos_unmute</source>
            <translation>Réactiver le son</translation>
        </message>
    </context>
    <context>
        <name>CoreModel</name>
        <message>
            <source>fetching_config_failed_error_message</source>
            <translation>La configuration distante ne peut pas être récupérée</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
    </context>
    <context>
        <name>CreationFormLayout</name>
        <message>
            <source>search_bar_look_for_contact_text</source>
            <translation>Rechercher un contact</translation>
        </message>
    </context>
    <context>
        <name>DebugSettingsLayout</name>
        <message>
            <source>debug_settings_trace</source>
            <translation>Traces %1</translation>
        </message>
        <message>
            <source>information_popup_email_sharing_failed</source>
            <translation>Le partage par e-mail a échoué. Veuillez envoyer le lien %1 directement à %2.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Une erreur est survenue.</translation>
        </message>
        <message>
            <source>settings_debug_app_version_title</source>
            <translation>Version de l'application</translation>
        </message>
        <message>
            <source>settings_debug_clean_logs_message</source>
            <translation>Les traces de débogage vont être supprimées. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>settings_debug_clipboard</source>
            <translation>Presse-papiers</translation>
        </message>
        <message>
            <source>settings_debug_delete_logs_title</source>
            <translation>Supprimer les traces de débogage</translation>
        </message>
        <message>
            <source>settings_debug_email</source>
            <translation>E-mail</translation>
        </message>
        <message>
            <source>settings_debug_enable_full_logs_title</source>
            <translation>Activer les traces complètes</translation>
        </message>
        <message>
            <source>settings_debug_enable_logs_title</source>
            <translation>Activer les traces de débogage</translation>
        </message>
        <message>
            <source>settings_debug_qt_version_title</source>
            <translation>Version de Qt</translation>
        </message>
        <message>
            <source>settings_debug_sdk_version_title</source>
            <translation>Version du SDK</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_error</source>
            <translation>Le téléversement des traces a échoué. Vous pouvez partager les fichiers de traces directement depuis le dossier suivant : %1</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_loading_message</source>
            <translation>Téléversement des traces…</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_message</source>
            <translation>Les traces de débogage ont été téléversées. Comment souhaitez-vous partager le lien ?</translation>
        </message>
        <message>
            <source>settings_debug_share_logs_title</source>
            <translation>Partager les traces de débogage</translation>
        </message>
    </context>
    <context>
        <name>DecoratedTextField</name>
        <message>
            <source>textfield_error_message_cannot_be_empty</source>
            <translation>ne peut pas être vide</translation>
        </message>
        <message>
            <source>textfield_error_message_unknown_format</source>
            <translation>Format inconnu</translation>
        </message>
    </context>
    <context>
        <name>DesktopTools</name>
        <message>
            <source>screen_saver_inhibit_reason</source>
            <translation>Affichage en plein écran</translation>
        </message>
    </context>
    <context>
        <name>Dialog</name>
        <message>
            <source>dialog_cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Confirmer</translation>
        </message>
    </context>
    <context>
        <name>EmojiPicker</name>
        <message>
            <source>emoji_picker_search_placeholder</source>
            <translation>Rechercher un emoji</translation>
        </message>
    </context>
    <context>
        <name>EncryptionSettings</name>
        <message>
            <source>call_stats_media_encryption</source>
            <translation>Chiffrement du média : %1%2</translation>
        </message>
        <message>
            <source>call_stats_media_encryption_title</source>
            <translation>Chiffrement :</translation>
        </message>
        <message>
            <source>call_stats_zrtp_auth_tag_algo</source>
            <translation>Algorithme d'authentification : %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_cipher_algo</source>
            <translation>Algorithme de chiffrement : %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_hash_algo</source>
            <translation>Algorithme de hachage : %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_key_agreement_algo</source>
            <translation>Algorithme d'accord de clé : %1</translation>
        </message>
        <message>
            <source>call_stats_zrtp_sas_algo</source>
            <translation>Algorithme SAS : %1</translation>
        </message>
        <message>
            <source>call_zrtp_validation_button_label</source>
            <translation>Validation du chiffrement</translation>
        </message>
    </context>
    <context>
        <name>EphemeralSettings</name>
        <message>
            <source>custom</source>
            <translation>Personnalisé : </translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>Désactivé</translation>
        </message>
        <message>
            <source>explanations</source>
            <translation>En activant les messages éphémères dans cette conversation, les messages envoyés seront automatiquement supprimés après la durée définie.</translation>
        </message>
        <message>
            <source>one_day</source>
            <translation>1 jour</translation>
        </message>
        <message>
            <source>one_hour</source>
            <translation>1 heure</translation>
        </message>
        <message>
            <source>one_minute</source>
            <translation>1 minute</translation>
        </message>
        <message>
            <source>one_week</source>
            <translation>1 semaine</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>title</source>
            <translation>Messages éphémères</translation>
        </message>
    </context>
    <context>
        <name>EventLogCore</name>
        <message>
            <source>conference_created_event</source>
            <translation>Vous avez rejoint le groupe</translation>
        </message>
        <message>
            <source>conference_created_terminated</source>
            <translation>Vous avez quitté le groupe</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_disabled_event</source>
            <translation>Messages éphémères désactivés</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_enabled_event</source>
            <translation>Messages éphémères activés
Expiration : %1</translation>
        </message>
        <message>
            <source>conference_ephemeral_message_lifetime_changed_event</source>
            <translation>Messages éphémères mis à jour
Expiration : %1</translation>
        </message>
        <message>
            <source>conference_participant_added_event</source>
            <translation>%1 a rejoint la conversation</translation>
        </message>
        <message>
            <source>conference_participant_removed_event</source>
            <translation>%1 ne fait plus partie de la conversation</translation>
        </message>
        <message>
            <source>conference_participant_set_admin_event</source>
            <translation>%1 est maintenant administrateur</translation>
        </message>
        <message>
            <source>conference_participant_unset_admin_event</source>
            <translation>%1 n'est plus administrateur</translation>
        </message>
        <message>
            <source>conference_security_event</source>
            <translation>Niveau de sécurité dégradé par %1</translation>
        </message>
        <message>
            <source>conference_subject_changed_event</source>
            <translation>Nouveau sujet : %1</translation>
        </message>
    </context>
    <context>
        <name>FileView</name>
        <message>
            <source>file_downloaded_toast_message</source>
            <translation>%1 est dans le dossier de téléchargement</translation>
        </message>
        <message>
            <source>file_downloaded_toast_title</source>
            <translation>Téléchargé</translation>
        </message>
    </context>
    <context>
        <name>FormItemLayout</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Verrouillé par votre administrateur</translation>
        </message>
    </context>
    <context>
        <name>FriendCore</name>
        <message>
            <source>device_id</source>
            <translation>Téléphone</translation>
        </message>
        <message>
            <source>information_popup_contact_not_removed_message</source>
            <translation>Le contact n’a pas pu être supprimé</translation>
        </message>
        <message>
            <source>information_popup_contact_not_saved_message</source>
            <translation>Le contact n’a pas pu être enregistré</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_invalid_address_message</source>
            <translation>Adresse invalide</translation>
        </message>
        <message>
            <source>sip_address</source>
            <translation>Adresse SIP</translation>
        </message>
    </context>
    <context>
        <name>GroupChatInfoParticipantRow</name>
        <message>
            <source>group_infos_copy_sip_address</source>
            <translation>Copier l'adresse SIP</translation>
        </message>
        <message>
            <source>group_infos_give_admin_rights</source>
            <translation>Donner les droits d'administrateur</translation>
        </message>
        <message>
            <source>group_infos_participant_is_admin</source>
            <translation>Admin</translation>
        </message>
        <message>
            <source>group_infos_remove_admin_rights</source>
            <translation>Retirer les droits d'administrateur</translation>
        </message>
        <message>
            <source>group_infos_remove_participant</source>
            <translation>Retirer le participant</translation>
        </message>
        <message>
            <source>menu_add_address_to_contacts</source>
            <translation>Ajouter aux contacts</translation>
        </message>
        <message>
            <source>menu_see_existing_contact</source>
            <translation>Voir le contact</translation>
        </message>
    </context>
    <context>
        <name>GroupChatInfoParticipants</name>
        <message>
            <source>group_infos_manage_participants_title</source>
            <translation>Gérer les participants</translation>
        </message>
        <message>
            <source>group_infos_remove_participants_toast_message</source>
            <translation>Le participant sera retiré de la conversation.</translation>
        </message>
        <message>
            <source>group_infos_remove_participants_toast_title</source>
            <translation>Retirer le participant ?</translation>
        </message>
    </context>
    <context>
        <name>GroupCreationFormLayout</name>
        <message>
            <source>group_call_error_must_have_name</source>
            <translation>Un nom doit être donné à l'appel</translation>
        </message>
        <message>
            <source>group_call_error_not_connected</source>
            <translation>Vous n'êtes pas connecté</translation>
        </message>
        <message>
            <source>group_chat_error_must_have_name</source>
            <translation>Un nom doit être donné au groupe</translation>
        </message>
        <message>
            <source>group_chat_error_no_participant</source>
            <translation>Veuillez sélectionner au moins un participant</translation>
        </message>
        <message>
            <source>group_start_dialog_subject_hint</source>
            <translation>Nom du groupe</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>required</source>
            <translation>Requis</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>HelpPage</name>
        <message>
            <source>contact_editor_dialog_abort_confirmation_do_not_save</source>
            <translation>Ne pas enregistrer</translation>
        </message>
        <message>
            <source>contact_editor_dialog_abort_confirmation_save</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_message</source>
            <translation>Vous avez des modifications non enregistrées. Si vous quittez cette page, elles seront perdues. Voulez-vous les enregistrer avant de continuer ?</translation>
        </message>
        <message>
            <source>contact_editor_popup_abort_confirmation_title</source>
            <translation>Modifications non enregistrées</translation>
        </message>
        <message>
            <source>help_about_copyright_title</source>
            <translation>Copyright</translation>
        </message>
        <message>
            <source>help_about_licence_title</source>
            <translation>Licence</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_title</source>
            <translation>Politique de confidentialité</translation>
        </message>
        <message>
            <source>help_about_title</source>
            <translation>À propos de %1</translation>
        </message>
        <message>
            <source>help_about_version_title</source>
            <translation>Version</translation>
        </message>
        <message>
            <source>help_title</source>
            <translation>Aide</translation>
        </message>
        <message>
            <source>help_troubleshooting_title</source>
            <translation>Dépannage</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>settings_saved_toast</source>
            <translation>Paramètres enregistrés</translation>
        </message>
    </context>
    <context>
        <name>LdapSettingsLayout</name>
        <message>
            <source>delete_ldap_server_accessible_name</source>
            <translation>Supprimer le serveur LDAP</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_bind_dn_title</source>
            <translation>DN de connexion</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_debug_title</source>
            <translation>Débogage</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_delete_confirmation_message</source>
            <translation>Supprimer le serveur LDAP ?</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_error_toast</source>
            <translation>Une erreur est survenue, la configuration LDAP n'a pas été enregistrée !</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_invalid_url_toast</source>
            <translation>L’URL du serveur n’est pas valide : saisissez une adresse comme ldap://ldap.example.org ou ldaps://ldap.example.org. La configuration LDAP n’a pas été enregistrée.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_max_results_title</source>
            <translation>Nombre maximal de résultats</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_min_characters_title</source>
            <translation>Nombre minimal de caractères pour la requête</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_name_attributes_title</source>
            <translation>Attributs de nom</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_not_written_toast</source>
            <translation>Le serveur LDAP est utilisé mais n’a pas pu être enregistré : %1</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_password_title</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_request_delay_title</source>
            <translation>Délai entre deux requêtes (en millisecondes)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_request_timeout_title</source>
            <translation>Délai d'expiration (en secondes)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_search_base_title</source>
            <translation>Base de recherche (ne peut pas être vide)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_search_filter_title</source>
            <translation>Filtre</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_server_url_title</source>
            <translation>URL du serveur (ne peut pas être vide)</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_sip_attributes_title</source>
            <translation>Attributs SIP</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_sip_domain_title</source>
            <translation>Domaine SIP</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_subtitle</source>
            <translation>Ajoutez vos serveurs LDAP pour pouvoir les interroger depuis la barre de recherche.</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_success_toast</source>
            <translation>Le serveur LDAP a été enregistré</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_title</source>
            <translation>Serveurs LDAP</translation>
        </message>
        <message>
            <source>settings_contacts_ldap_use_tls_title</source>
            <translation>Utiliser TLS</translation>
        </message>
    </context>
    <context>
        <name>LoadingPopup</name>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
    </context>
    <context>
        <name>LoginForm</name>
        <message>
            <source>assistant_account_login</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Veuillez saisir un mot de passe</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_username</source>
            <translation>Veuillez saisir un nom d'utilisateur</translation>
        </message>
        <message>
            <source>assistant_forgotten_password</source>
            <translation>Mot de passe oublié ?</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 obligatoire</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Nom d'utilisateur</translation>
        </message>
    </context>
    <context>
        <name>LoginLayout</name>
        <message>
            <source>close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>help_about_copyright_title</source>
            <translation>Copyright</translation>
        </message>
        <message>
            <source>help_about_licence_title</source>
            <translation>Licence</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_link</source>
            <translation>Consultez notre politique de confidentialité</translation>
        </message>
        <message>
            <source>help_about_privacy_policy_title</source>
            <translation>Politique de confidentialité</translation>
        </message>
        <message>
            <source>help_about_title</source>
            <translation>À propos de %1</translation>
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
            <translation>Connexion</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>S'inscrire</translation>
        </message>
        <message>
            <source>assistant_login_download_remote_config</source>
            <translation>Télécharger une configuration distante</translation>
        </message>
        <message>
            <source>assistant_login_remote_provisioning</source>
            <translation>Configuration distante</translation>
        </message>
        <message>
            <source>assistant_login_remote_provisioning_url</source>
            <translation>Veuillez saisir le lien de configuration qui vous a été fourni :</translation>
        </message>
        <message>
            <source>assistant_login_third_party_sip_account_title</source>
            <translation>Compte SIP tiers</translation>
        </message>
        <message>
            <source>assistant_no_account_yet</source>
            <translation>Pas encore de compte ?</translation>
        </message>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>default_account_connection_state_error_toast</source>
            <translation>Erreur lors de la connexion</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>settings_advanced_remote_provisioning_url</source>
            <translation>Lien de configuration distante</translation>
        </message>
        <message>
            <source>validate</source>
            <translation>Confirmer</translation>
        </message>
    </context>
    <context>
        <name>MainContextualPages</name>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mon compte</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Paramètres</translation>
        </message>
    </context>
    <context>
        <name>MainLayout</name>
        <message>
            <source>call_history_empty_title</source>
            <translation>Historique d'appel vide</translation>
        </message>
        <message>
            <source>chat_empty_title</source>
            <translation>Aucune conversation</translation>
        </message>
        <message>
            <source>chat_start_title</source>
            <translation>Nouvelle conversation</translation>
        </message>
        <message>
            <source>contacts_add</source>
            <translation>Ajouter un contact</translation>
        </message>
        <message>
            <source>contacts_list_empty</source>
            <translation>Aucun contact pour le moment</translation>
        </message>
        <message>
            <source>history_call_start_title</source>
            <translation>Nouvel appel</translation>
        </message>
        <message>
            <source>meetings_add</source>
            <translation>Créer une réunion</translation>
        </message>
        <message>
            <source>meetings_list_empty</source>
            <translation>Aucune réunion</translation>
        </message>
    </context>
    <context>
        <name>MainOptionsButton</name>
        <message>
            <source>application_options_accessible_name</source>
            <translation>Options de l'application</translation>
        </message>
        <message>
            <source>drawer_menu_manage_account</source>
            <translation>Mon compte</translation>
        </message>
        <message>
            <source>help_title</source>
            <translation>Aide</translation>
        </message>
        <message>
            <source>hide_fps_counter</source>
            <translation>Masquer le compteur d'images</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>show_fps_counter</source>
            <translation>Afficher le compteur d'images</translation>
        </message>
    </context>
    <context>
        <name>MainTabBar</name>
        <message>
            <source>bottom_navigation_calls_label</source>
            <translation>Appels</translation>
        </message>
        <message>
            <source>bottom_navigation_contacts_label</source>
            <translation>Contacts</translation>
        </message>
        <message>
            <source>bottom_navigation_conversations_label</source>
            <translation>Conversations</translation>
        </message>
        <message>
            <source>bottom_navigation_meetings_label</source>
            <translation>Réunions</translation>
        </message>
        <message>
            <source>open_calls_page_accessible_name</source>
            <translation>Ouvrir les pages d'appel</translation>
        </message>
        <message>
            <source>open_contact_page_accessible_name</source>
            <translation>Ouvrir la page des réunions</translation>
        </message>
        <message>
            <source>open_contacts_page_accessible_name</source>
            <translation>Ouvrir la page des contacts</translation>
        </message>
        <message>
            <source>open_conversations_page_accessible_name</source>
            <translation>Ouvrir la page des conversations</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>call_transfer_successful_toast_message</source>
            <translation>Votre correspondant a été transféré au contact sélectionné</translation>
        </message>
        <message>
            <source>call_transfer_successful_toast_title</source>
            <translation>Appel transféré</translation>
        </message>
        <message>
            <source>information_popup_connexion_succeed_message</source>
            <translation>Vous êtes connecté en mode %1</translation>
        </message>
        <message>
            <source>information_popup_connexion_succeed_title</source>
            <translation>Connexion réussie</translation>
        </message>
        <message>
            <source>interoperable</source>
            <translation>interopérable</translation>
        </message>
    </context>
    <context>
        <name>ManageParticipants</name>
        <message>
            <source>apply_button_text</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>group_infos_manage_participants</source>
            <translation>Participants</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_popup_manage_participant_error_message</source>
            <translation>Erreur lors de la modification des participants !</translation>
        </message>
        <message>
            <source>info_popup_manage_participant_updated_message</source>
            <translation>Participants mis à jour</translation>
        </message>
        <message>
            <source>info_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>manage_participants_remove_all_message</source>
            <translation>Tout le monde sauf vous sera retiré de la conversation.</translation>
        </message>
        <message>
            <source>manage_participants_remove_all_title</source>
            <translation>Retirer tous les participants ?</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>MeetingCreationPanel</name>
        <message>
            <source>back_action</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>create</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>meeting_failed_to_schedule_toast</source>
            <translation>Échec de la création de la réunion !</translation>
        </message>
        <message>
            <source>meeting_info_created_toast</source>
            <translation>Réunion créée</translation>
        </message>
        <message>
            <source>meeting_schedule_creation_in_progress</source>
            <translation>Création en cours…</translation>
        </message>
        <message>
            <source>meeting_schedule_duration_error_toast</source>
            <translation>La fin de la conférence doit être postérieure à son début</translation>
        </message>
        <message>
            <source>meeting_schedule_mandatory_field_not_filled_toast</source>
            <translation>Veuillez saisir un titre et sélectionner au moins un participant</translation>
        </message>
        <message>
            <source>meeting_schedule_title</source>
            <translation>Nouvelle réunion</translation>
        </message>
    </context>
    <context>
        <name>MeetingDetailPanel</name>
        <message>
            <source>meeting_address_copied_to_clipboard_toast</source>
            <translation>URI de la réunion copiée</translation>
        </message>
        <message>
            <source>meeting_info_delete</source>
            <translation>Supprimer la réunion</translation>
        </message>
        <message>
            <source>meeting_info_edit_accessible_name</source>
            <translation>Modifier la réunion</translation>
        </message>
        <message>
            <source>meeting_info_join_title</source>
            <translation>Rejoindre la réunion</translation>
        </message>
        <message>
            <source>meeting_info_organizer_label</source>
            <translation>Organisateur</translation>
        </message>
        <message>
            <source>meeting_info_share_accessible_name</source>
            <translation>Copier l'adresse de la réunion</translation>
        </message>
        <message>
            <source>meeting_schedule_timezone_title</source>
            <translation>Fuseau horaire</translation>
        </message>
        <message>
            <source>saved</source>
            <translation>Enregistré</translation>
        </message>
    </context>
    <context>
        <name>MeetingEditionPanel</name>
        <message>
            <source>back_action</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>meeting_failed_to_edit_toast</source>
            <translation>Échec de la mise à jour de la réunion !</translation>
        </message>
        <message>
            <source>meeting_info_updated_toast</source>
            <translation>Réunion mise à jour</translation>
        </message>
        <message>
            <source>meeting_schedule_duration_error_toast</source>
            <translation>La fin de la conférence doit être postérieure à son début</translation>
        </message>
        <message>
            <source>meeting_schedule_edit_in_progress</source>
            <translation>Mise à jour de la réunion en cours…</translation>
        </message>
        <message>
            <source>meeting_schedule_mandatory_field_not_filled_toast</source>
            <translation>Veuillez saisir un titre et sélectionner au moins un participant</translation>
        </message>
        <message>
            <source>meeting_schedule_subject_accessible_name</source>
            <translation>Titre de la réunion</translation>
        </message>
        <message>
            <source>save</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <source>saved</source>
            <translation>Enregistré</translation>
        </message>
    </context>
    <context>
        <name>MeetingForm</name>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Ajouter des participants</translation>
        </message>
        <message>
            <source>meeting_schedule_broadcast_label</source>
            <translation>Webinaire</translation>
        </message>
        <message>
            <source>meeting_schedule_date_accessible_name</source>
            <translation>Date de la réunion</translation>
        </message>
        <message>
            <source>meeting_schedule_description_hint</source>
            <translation>Ajouter une description</translation>
        </message>
        <message>
            <source>meeting_schedule_end_accessible_name</source>
            <translation>Heure de fin</translation>
        </message>
        <message>
            <source>meeting_schedule_meeting_label</source>
            <translation>Réunion</translation>
        </message>
        <message>
            <source>meeting_schedule_remove_participant_accessible_name</source>
            <translation>Retirer %1</translation>
        </message>
        <message>
            <source>meeting_schedule_send_invitations_title</source>
            <translation>Envoyer une invitation aux participants</translation>
        </message>
        <message>
            <source>meeting_schedule_start_accessible_name</source>
            <translation>Heure de début</translation>
        </message>
        <message>
            <source>meeting_schedule_subject_hint</source>
            <translation>Ajouter un titre</translation>
        </message>
        <message>
            <source>meeting_schedule_timezone_accessible_name</source>
            <translation>Fuseau horaire</translation>
        </message>
    </context>
    <context>
        <name>MeetingListRow</name>
        <message>
            <source>meeting_info_cancelled</source>
            <translation>Réunion annulée</translation>
        </message>
        <message>
            <source>meeting_info_delete</source>
            <translation>Supprimer la réunion</translation>
        </message>
        <message>
            <source>meetings_list_no_meeting_for_today</source>
            <translation>Aucune réunion aujourd'hui</translation>
        </message>
    </context>
    <context>
        <name>MeetingListView</name>
    </context>
    <context>
        <name>MeetingPage</name>
        <message>
            <source>back_action</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>list_filter_no_result_found</source>
            <translation>Aucun résultat…</translation>
        </message>
        <message>
            <source>meeting_schedule_cancel_and_delete_action</source>
            <translation>Annuler et supprimer</translation>
        </message>
        <message>
            <source>meeting_schedule_cancel_dialog_message</source>
            <translation>Souhaitez-vous annuler et supprimer cette réunion ?</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_action</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_dialog_message</source>
            <translation>Souhaitez-vous supprimer cette réunion ?</translation>
        </message>
        <message>
            <source>meeting_schedule_delete_only_action</source>
            <translation>Supprimer seulement</translation>
        </message>
        <message>
            <source>meetings_add</source>
            <translation>Créer une réunion</translation>
        </message>
        <message>
            <source>meetings_empty_list</source>
            <translation>Aucune réunion</translation>
        </message>
        <message>
            <source>meetings_list_empty</source>
            <translation>Aucune réunion</translation>
        </message>
        <message>
            <source>meetings_list_title</source>
            <translation>Réunions</translation>
        </message>
        <message>
            <source>meetings_search_hint</source>
            <translation>Rechercher une réunion</translation>
        </message>
    </context>
    <context>
        <name>MeetingParticipantsPanel</name>
        <message>
            <source>back_action</source>
            <translation>Retour</translation>
        </message>
        <message numerus="yes">
            <source>group_call_participant_selected</source>
            <translation>
                <numerusform>%1 participant sélectionné</numerusform>
                <numerusform>%1 participants sélectionnés</numerusform>
            </translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_apply</source>
            <translation>Appliquer</translation>
        </message>
        <message>
            <source>meeting_schedule_add_participants_title</source>
            <translation>Ajouter des participants</translation>
        </message>
    </context>
    <context>
        <name>MeetingsSettingsLayout</name>
        <message>
            <source>settings_meetings_default_layout_subtitle</source>
            <translation>Comment les participants sont affichés en réunion</translation>
        </message>
        <message>
            <source>settings_meetings_default_layout_title</source>
            <translation>Mode d'affichage par défaut</translation>
        </message>
        <message>
            <source>settings_meetings_display_title</source>
            <translation>Affichage</translation>
        </message>
    </context>
    <context>
        <name>MessageImdnStatusInfos</name>
        <message>
            <source>message_details_status_title</source>
            <translation>État du message</translation>
        </message>
    </context>
    <context>
        <name>MessageInfosLayout</name>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>MessageReactionsInfos</name>
        <message>
            <source>click_to_delete_reaction_info</source>
            <translation>Cliquer pour supprimer</translation>
        </message>
        <message>
            <source>message_details_reactions_title</source>
            <translation>Réactions</translation>
        </message>
    </context>
    <context>
        <name>MessageSharedFilesInfos</name>
        <message>
            <source>no_shared_documents</source>
            <translation>Aucun document</translation>
        </message>
        <message>
            <source>no_shared_medias</source>
            <translation>Aucun média</translation>
        </message>
    </context>
    <context>
        <name>MultimediaSettings</name>
        <message>
            <source>choose_something_accessible_name</source>
            <translation>Choisir %1</translation>
        </message>
        <message>
            <source>device_volume_accessible_name</source>
            <translation>Volume %1</translation>
        </message>
        <message>
            <source>multimedia_settings_camera_title</source>
            <translation>Caméra</translation>
        </message>
        <message>
            <source>multimedia_settings_microphone_title</source>
            <translation>Micro</translation>
        </message>
        <message>
            <source>multimedia_settings_no_device</source>
            <translation>Aucun périphérique</translation>
        </message>
        <message>
            <source>multimedia_settings_ringer_title</source>
            <translation>Sonnerie - Appels entrants</translation>
        </message>
        <message>
            <source>multimedia_settings_speaker_title</source>
            <translation>Haut-parleurs</translation>
        </message>
    </context>
    <context>
        <name>NetworkSettingsLayout</name>
        <message>
            <source>settings_network_allow_ipv6</source>
            <translation>Activer l'IPv6</translation>
        </message>
        <message>
            <source>settings_network_title</source>
            <translation>Réseau</translation>
        </message>
    </context>
    <context>
        <name>NewCallForm</name>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Appel de groupe</translation>
        </message>
        <message>
            <source>call_transfer_active_calls_label</source>
            <translation>Appel en cours</translation>
        </message>
    </context>
    <context>
        <name>NewCallPanel</name>
        <message>
            <source>call_action_start_group_call</source>
            <translation>Lancer</translation>
        </message>
        <message>
            <source>call_action_start_new_call</source>
            <translation>Nouvel appel</translation>
        </message>
        <message>
            <source>call_start_group_call_title</source>
            <translation>Appel de groupe</translation>
        </message>
        <message>
            <source>return_to_call_history_accessible_name</source>
            <translation>Retour à l'historique d'appels</translation>
        </message>
    </context>
    <context>
        <name>NewChatForm</name>
        <message>
            <source>chat_start_group_chat_title</source>
            <translation>Nouveau groupe</translation>
        </message>
    </context>
    <context>
        <name>NotificationReceivedCall</name>
        <message>
            <source>call_notification_accept</source>
            <translation>Accepter</translation>
        </message>
        <message>
            <source>call_notification_decline</source>
            <translation>Refuser</translation>
        </message>
        <message>
            <source>call_notification_incoming</source>
            <translation>Appel entrant</translation>
        </message>
    </context>
    <context>
        <name>NotificationReceivedMessage</name>
        <message>
            <source>message_notification_close</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>Notifier</name>
        <message>
            <source>new_call_alert_accessible_name</source>
            <translation>Nouvel appel de %1</translation>
        </message>
        <message>
            <source>new_chat_room_message</source>
            <translation>Nouveau message reçu !</translation>
        </message>
        <message>
            <source>new_chat_room_messages</source>
            <translation>Nouveaux messages reçus !</translation>
        </message>
        <message>
            <source>new_conference_invitation</source>
            <translation>Invitation à une réunion reçue !</translation>
        </message>
        <message>
            <source>new_file_message</source>
            <translation>Fichier reçu !</translation>
        </message>
        <message>
            <source>new_message_alert_accessible_name</source>
            <translation>Nouveau message dans la conversation %1</translation>
        </message>
        <message>
            <source>new_voice_message</source>
            <translation>Message vocal reçu !</translation>
        </message>
    </context>
    <context>
        <name>OIDCModel</name>
        <message>
            <source>OAuthHttpServerReplyHandler is not listening</source>
            <translation>OAuthHttpServerReplyHandler n'écoute pas</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>oidc_authentication_callback_not_verified_error</source>
            <translation>Retour OAuth non vérifié</translation>
        </message>
        <message>
            <source>oidc_authentication_granted_message</source>
            <translation>Authentification accordée</translation>
        </message>
        <message>
            <source>oidc_authentication_insecure_endpoint_error</source>
            <translation>Le serveur de connexion n'est pas joint par une connexion sécurisée (https)</translation>
        </message>
        <message>
            <source>oidc_authentication_network_error</source>
            <translation>Erreur réseau</translation>
        </message>
        <message>
            <source>oidc_authentication_no_auth_found_in_config_error</source>
            <translation>Aucun point d'autorisation trouvé dans la configuration OpenID</translation>
        </message>
        <message>
            <source>oidc_authentication_no_token_found_error</source>
            <translation>Aucun jeton trouvé</translation>
        </message>
        <message>
            <source>oidc_authentication_no_token_found_in_config_error</source>
            <translation>Aucun point de jeton trouvé dans la configuration OpenID</translation>
        </message>
        <message>
            <source>oidc_authentication_not_authenticated_message</source>
            <translation>Non authentifié</translation>
        </message>
        <message>
            <source>oidc_authentication_refresh_message</source>
            <translation>Actualisation du jeton</translation>
        </message>
        <message>
            <source>oidc_authentication_refresh_token_message</source>
            <translation>Actualisation du jeton d'accès</translation>
        </message>
        <message>
            <source>oidc_authentication_request_auth_message</source>
            <translation>Demande d'autorisation depuis le navigateur</translation>
        </message>
        <message>
            <source>oidc_authentication_request_authorization_message</source>
            <translation>Demande d'autorisation</translation>
        </message>
        <message>
            <source>oidc_authentication_request_temporary_credentials_message</source>
            <translation>Demande d'identifiants temporaires</translation>
        </message>
        <message>
            <source>oidc_authentication_request_token_message</source>
            <translation>Demande du jeton d'accès</translation>
        </message>
        <message>
            <source>oidc_authentication_server_error</source>
            <translation>Erreur du serveur</translation>
        </message>
        <message>
            <source>oidc_authentication_temporary_credentials_message</source>
            <translation>Identifiants temporaires reçus</translation>
        </message>
        <message>
            <source>oidc_authentication_timeout_message</source>
            <translation>Délai dépassé : non authentifié</translation>
        </message>
        <message>
            <source>oidc_authentication_token_not_found_error</source>
            <translation>Jeton OAuth introuvable</translation>
        </message>
        <message>
            <source>oidc_authentication_token_secret_not_found_error</source>
            <translation>Secret du jeton OAuth introuvable</translation>
        </message>
    </context>
    <context>
        <name>OnboardingPage</name>
        <message>
            <source>back</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>OnboardingPages</name>
        <message>
            <source>assistant_account_creation_code_resend_error</source>
            <translation>Le code n’a pas pu être renvoyé</translation>
        </message>
        <message>
            <source>assistant_account_creation_code_resent_message</source>
            <translation>Un nouveau code a été envoyé à votre %1 %2</translation>
        </message>
        <message>
            <source>assistant_account_creation_code_resent_title</source>
            <translation>Code envoyé</translation>
        </message>
        <message>
            <source>assistant_register_error_code</source>
            <translation>Erreur dans le code de validation</translation>
        </message>
        <message>
            <source>assistant_register_error_title</source>
            <translation>Erreur lors de la création</translation>
        </message>
        <message>
            <source>assistant_register_success_message</source>
            <translation>Le compte a été créé. Vous pouvez maintenant vous connecter.</translation>
        </message>
        <message>
            <source>assistant_register_success_title</source>
            <translation>Compte créé</translation>
        </message>
        <message>
            <source>captcha_validation_loading_message</source>
            <translation>Veuillez valider le captcha sur la page web</translation>
        </message>
        <message>
            <source>email</source>
            <translation>adresse e-mail</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>numéro de téléphone</translation>
        </message>
    </context>
    <context>
        <name>ParticipantListView</name>
        <message>
            <source>meeting_add_participants_title</source>
            <translation>Ajouter des participants</translation>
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
            <translation>Numéro %1</translation>
        </message>
        <message>
            <source>prefix_phone_number_accessible_name</source>
            <translation>Préfixe %1</translation>
        </message>
    </context>
    <context>
        <name>PopupButton</name>
        <message>
            <source>close_popup_panel_accessible_name</source>
            <translation>Fermer la fenêtre contextuelle %1</translation>
        </message>
        <message>
            <source>open_popup_panel_accessible_name</source>
            <translation>Ouvrir la fenêtre contextuelle %1</translation>
        </message>
    </context>
    <context>
        <name>PresenceNoteLayout</name>
        <message>
            <source>contact_presence_note_title</source>
            <translation>Message personnalisé</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>conference_layout_active_speaker</source>
            <translation>Intervenant actif</translation>
        </message>
        <message>
            <source>conference_layout_audio_only</source>
            <translation>Audio uniquement</translation>
        </message>
        <message>
            <source>conference_layout_grid</source>
            <translation>Mosaïque</translation>
        </message>
        <message>
            <source>incoming</source>
            <translation>Entrant</translation>
        </message>
        <message>
            <source>media_encryption_dtls</source>
            <translation>DTLS</translation>
        </message>
        <message>
            <source>media_encryption_none</source>
            <translation>Aucun</translation>
        </message>
        <message>
            <source>media_encryption_post_quantum</source>
            <translation>ZRTP post-quantique</translation>
        </message>
        <message>
            <source>media_encryption_srtp</source>
            <translation>SRTP</translation>
        </message>
        <message>
            <source>message_state_delivered</source>
            <translation>envoyé</translation>
        </message>
        <message>
            <source>message_state_delivered_to_user</source>
            <translation>reçu</translation>
        </message>
        <message>
            <source>message_state_displayed</source>
            <translation>lu</translation>
        </message>
        <message>
            <source>message_state_file_transfer__in_progress</source>
            <translation>transfert de fichier en cours</translation>
        </message>
        <message>
            <source>message_state_file_transfer_cancelling</source>
            <translation>transfert de fichier annulé</translation>
        </message>
        <message>
            <source>message_state_file_transfer_done</source>
            <translation>le transfert de fichier s'est terminé avec succès</translation>
        </message>
        <message>
            <source>message_state_file_transfer_error</source>
            <translation>impossible de récupérer le fichier depuis le serveur</translation>
        </message>
        <message>
            <source>message_state_idle</source>
            <translation>inactif</translation>
        </message>
        <message>
            <source>message_state_in_progress</source>
            <translation>envoi en cours</translation>
        </message>
        <message>
            <source>message_state_not_delivered</source>
            <translation>erreur</translation>
        </message>
        <message>
            <source>message_state_pending_delivery</source>
            <translation>en attente d'envoi</translation>
        </message>
        <message>
            <source>outgoing</source>
            <translation>Sortant</translation>
        </message>
    </context>
    <context>
        <name>RegisterCheckingPage</name>
        <message>
            <source>assistant_account_creation_confirmation_did_not_receive_code</source>
            <translation>Vous n'avez pas reçu le code ?</translation>
        </message>
        <message>
            <source>assistant_account_creation_confirmation_explanation</source>
            <translation>Nous vous avons envoyé un code de vérification sur votre %1 %2&lt;br&gt; Veuillez le saisir ci-dessous</translation>
        </message>
        <message>
            <source>assistant_account_creation_confirmation_resend_code</source>
            <translation>Renvoyer le code</translation>
        </message>
        <message>
            <source>assistant_register_checking_title</source>
            <translation>Validation du compte</translation>
        </message>
        <message>
            <source>code_digit_accessible_name</source>
            <translation>Chiffre %1 du code</translation>
        </message>
        <message>
            <source>confirm_register_title</source>
            <translation>Inscription | Confirmez votre %1</translation>
        </message>
        <message>
            <source>email</source>
            <translation>adresse e-mail</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>numéro de téléphone</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
    </context>
    <context>
        <name>RegisterPage</name>
        <message>
            <source>assistant_account_create</source>
            <translation>Créer</translation>
        </message>
        <message>
            <source>assistant_account_create_confirm_password_error</source>
            <translation>Les mots de passe ne correspondent pas</translation>
        </message>
        <message>
            <source>assistant_account_create_invalid_email_error</source>
            <translation>Veuillez saisir une adresse e-mail valide</translation>
        </message>
        <message>
            <source>assistant_account_create_invalid_username_error</source>
            <translation>Utilisez de 1 à 64 lettres minuscules, chiffres, ou + _ . -</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_email_error</source>
            <translation>Veuillez saisir une adresse e-mail</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_number_error</source>
            <translation>Veuillez saisir un numéro de téléphone</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_password_error</source>
            <translation>Veuillez saisir un mot de passe</translation>
        </message>
        <message>
            <source>assistant_account_create_missing_username_error</source>
            <translation>Veuillez saisir un nom d'utilisateur</translation>
        </message>
        <message>
            <source>assistant_account_create_short_password_error</source>
            <translation>Le mot de passe doit comporter au moins %1 caractères</translation>
        </message>
        <message>
            <source>assistant_account_creation_country_error</source>
            <translation>Choisissez le pays de votre numéro de téléphone</translation>
        </message>
        <message>
            <source>assistant_account_login</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>Inscription</translation>
        </message>
        <message>
            <source>assistant_account_register_password_confirmation</source>
            <translation>Confirmation du mot de passe</translation>
        </message>
        <message>
            <source>assistant_account_register_with_email</source>
            <translation>S'inscrire avec une adresse e-mail</translation>
        </message>
        <message>
            <source>assistant_account_register_with_phone_number</source>
            <translation>S'inscrire avec un numéro de téléphone</translation>
        </message>
        <message>
            <source>assistant_already_have_an_account</source>
            <translation>Déjà un compte ?</translation>
        </message>
        <message>
            <source>domain</source>
            <translation>Domaine</translation>
        </message>
        <message>
            <source>email</source>
            <translation>E-mail</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 obligatoire</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>phone_number</source>
            <translation>Numéro de téléphone</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Nom d'utilisateur</translation>
        </message>
    </context>
    <context>
        <name>RegisterTermsRow</name>
        <message>
            <source>assistant_dialog_cgu_and_privacy_policy_message</source>
            <translation>J'accepte les %1 et la %2</translation>
        </message>
        <message>
            <source>assistant_dialog_general_terms_label</source>
            <translation>conditions d'utilisation</translation>
        </message>
        <message>
            <source>assistant_dialog_privacy_policy_label</source>
            <translation>politique de confidentialité</translation>
        </message>
    </context>
    <context>
        <name>SIPLoginPage</name>
        <message>
            <source>assistant_account_login</source>
            <translation>Connexion</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_domain</source>
            <translation>Veuillez saisir un domaine</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_password</source>
            <translation>Veuillez saisir un mot de passe</translation>
        </message>
        <message>
            <source>assistant_account_login_missing_username</source>
            <translation>Veuillez saisir un nom d'utilisateur</translation>
        </message>
        <message>
            <source>assistant_account_register</source>
            <translation>S'inscrire</translation>
        </message>
        <message>
            <source>assistant_login_third_party_sip_account_title</source>
            <translation>Compte SIP tiers</translation>
        </message>
        <message>
            <source>assistant_no_account_yet</source>
            <translation>Pas encore de compte ?</translation>
        </message>
        <message>
            <source>login_advanced_parameters_label</source>
            <translation>Paramètres avancés</translation>
        </message>
        <message>
            <source>login_id</source>
            <translation>Identifiant d'authentification (s'il est différent)</translation>
        </message>
        <message>
            <source>login_proxy_server_url</source>
            <translation>URI du proxy SIP sortant</translation>
        </message>
        <message>
            <source>login_proxy_server_url_tooltip</source>
            <translation>Si ce champ est rempli, le proxy sortant sera activé automatiquement. Laissez-le vide pour le désactiver.</translation>
        </message>
        <message>
            <source>login_registrar_uri</source>
            <translation>URI du registrar</translation>
        </message>
        <message>
            <source>mandatory_field_accessible_name</source>
            <translation>%1 obligatoire</translation>
        </message>
        <message>
            <source>password</source>
            <translation>Mot de passe</translation>
        </message>
        <message>
            <source>return_accessible_name</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>sip_address_display_name</source>
            <translation>Nom d'affichage</translation>
        </message>
        <message>
            <source>sip_address_domain</source>
            <translation>Domaine</translation>
        </message>
        <message>
            <source>transport</source>
            <translation>Transport</translation>
        </message>
        <message>
            <source>username</source>
            <translation>Nom d'utilisateur</translation>
        </message>
    </context>
    <context>
        <name>SIPLoginWarning</name>
        <message>
            <source>Certaines fonctionnalités telles que les conversations de groupe, les vidéo-conférences, etc… nécessitent un compte %1.

Ces fonctionnalités seront masquées si vous utilisez un compte SIP tiers.

Pour les activer dans un projet commercial, merci de nous contacter.</source>
            <translation>Certaines fonctionnalités telles que les conversations de groupe, les vidéo-conférences, etc. nécessitent un compte %1.

Ces fonctionnalités seront masquées si vous utilisez un compte SIP tiers.

Pour les activer dans un projet commercial, merci de nous contacter.</translation>
        </message>
        <message>
            <source>assistant_third_party_sip_account_create_kestrova_account</source>
            <translation>Créer un compte kestrova</translation>
        </message>
        <message>
            <source>assistant_third_party_sip_account_warning_ok</source>
            <translation>J'ai compris</translation>
        </message>
    </context>
    <context>
        <name>SSOWaitingPage</name>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>oidc_connection_waiting_message</source>
            <translation>Tentative de connexion à l'authentification unique sur la page web…</translation>
        </message>
    </context>
    <context>
        <name>ScreencastSettings</name>
        <message>
            <source>screencast_settings_all_screen_label</source>
            <translation>Écran entier</translation>
        </message>
        <message>
            <source>screencast_settings_choose_window_text</source>
            <translation>Veuillez choisir l’écran ou la fenêtre que vous souhaitez partager avec les autres participants.</translation>
        </message>
        <message>
            <source>screencast_settings_one_window_label</source>
            <translation>Fenêtre</translation>
        </message>
        <message>
            <source>screencast_settings_screen</source>
            <translation>Écran %1</translation>
        </message>
        <message>
            <source>share</source>
            <translation>Partager</translation>
        </message>
        <message>
            <source>stop</source>
            <translation>Arrêter</translation>
        </message>
    </context>
    <context>
        <name>SearchBar</name>
        <message>
            <source>clear_text_input_acccessibility_label</source>
            <translation>Effacer le texte saisi</translation>
        </message>
        <message>
            <source>open_dialer_acccessibility_label</source>
            <translation>Ouvrir le clavier</translation>
        </message>
    </context>
    <context>
        <name>SecurityModePage</name>
        <message>
            <source>dialog_continue</source>
            <translation>Continuer</translation>
        </message>
        <message>
            <source>manage_account_choose_mode_message</source>
            <translation>Vous pourrez changer de mode plus tard.</translation>
        </message>
        <message>
            <source>manage_account_choose_mode_title</source>
            <translation>Choisissez votre mode</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_default_summary</source>
            <translation>Ce mode garantit la confidentialité de toutes vos communications. Notre technologie de chiffrement de bout en bout assure une sécurité maximale à toutes vos communications.</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_default_title</source>
            <translation>Chiffrement de bout en bout</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_interoperable_summary</source>
            <translation>Ce mode vous permet de profiter de toutes les fonctionnalités de Kestrova, tout en restant interopérable avec n'importe quel autre service SIP.</translation>
        </message>
        <message>
            <source>manage_account_e2e_encrypted_mode_interoperable_title</source>
            <translation>Interopérable</translation>
        </message>
    </context>
    <context>
        <name>SecuritySettingsLayout</name>
        <message>
            <source>settings_security_enable_vfs_subtitle</source>
            <translation>Attention : une fois activé, il ne peut pas être désactivé !</translation>
        </message>
        <message>
            <source>settings_security_enable_vfs_title</source>
            <translation>Chiffrer tous les fichiers</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatDetailsContent</name>
        <message>
            <source>conversations_title</source>
            <translation>Conversations</translation>
        </message>
        <message>
            <source>expand_accessible_name</source>
            <translation>Déplier %1</translation>
        </message>
        <message>
            <source>forward_to_title</source>
            <translation>Transférer à…</translation>
        </message>
        <message>
            <source>shared_documents_title</source>
            <translation>Documents partagés</translation>
        </message>
        <message>
            <source>shared_medias_title</source>
            <translation>Médias partagés</translation>
        </message>
        <message>
            <source>shrink_accessible_name</source>
            <translation>Replier %1</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatFilesArea</name>
        <message>
            <source>chat_view_files_area_close_accessible_name</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>chat_view_remove_file_accessible_name</source>
            <translation>Retirer le fichier</translation>
        </message>
        <message>
            <source>reply_to_label</source>
            <translation>Répondre à %1</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatHeader</name>
        <message>
            <source>chat_view_call_accessible_name</source>
            <translation>Appeler</translation>
        </message>
        <message>
            <source>chat_view_details_accessible_name</source>
            <translation>Détails de la conversation</translation>
        </message>
        <message>
            <source>chat_view_search_accessible_name</source>
            <translation>Rechercher dans l'historique</translation>
        </message>
        <message>
            <source>chat_view_search_close_accessible_name</source>
            <translation>Fermer la recherche</translation>
        </message>
        <message>
            <source>chat_view_search_next_accessible_name</source>
            <translation>Résultat suivant</translation>
        </message>
        <message>
            <source>chat_view_search_previous_accessible_name</source>
            <translation>Résultat précédent</translation>
        </message>
        <message>
            <source>chat_view_video_call_accessible_name</source>
            <translation>Appel vidéo</translation>
        </message>
    </context>
    <context>
        <name>SelectedChatView</name>
        <message>
            <source>chat_view_group_call_toast_message</source>
            <translation>Démarrer un appel de groupe ?</translation>
        </message>
    </context>
    <context>
        <name>SettingsCore</name>
        <message>
            <source>settings_not_saved_message</source>
            <translation>Vos paramètres ne peuvent pas être enregistrés dans %1 : %2. Les modifications restent actives jusqu’à la fermeture du programme.</translation>
        </message>
        <message>
            <source>settings_not_saved_title</source>
            <translation>Paramètres non enregistrés</translation>
        </message>
    </context>
    <context>
        <name>SettingsMenuItem</name>
        <message>
            <source>setting_tab_accessible_name</source>
            <translation>Paramètres %1</translation>
        </message>
    </context>
    <context>
        <name>SettingsPage</name>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>settings_advanced_title</source>
            <translation>Paramètres avancés</translation>
        </message>
        <message>
            <source>settings_call_forward</source>
            <translation>Renvoi d'appel</translation>
        </message>
        <message>
            <source>settings_calls_title</source>
            <translation>Appels</translation>
        </message>
        <message>
            <source>settings_contacts_title</source>
            <translation>Contacts</translation>
        </message>
        <message>
            <source>settings_conversations_title</source>
            <translation>Conversations</translation>
        </message>
        <message>
            <source>settings_meetings_title</source>
            <translation>Réunions</translation>
        </message>
        <message>
            <source>settings_network_title</source>
            <translation>Réseau</translation>
        </message>
        <message>
            <source>settings_saved_toast</source>
            <translation>Paramètres enregistrés</translation>
        </message>
        <message>
            <source>settings_title</source>
            <translation>Paramètres</translation>
        </message>
    </context>
    <context>
        <name>Sticker</name>
        <message>
            <source>conference_participant_joining_text</source>
            <translation>en train de rejoindre…</translation>
        </message>
        <message>
            <source>conference_participant_paused_text</source>
            <translation>En pause</translation>
        </message>
    </context>
    <context>
        <name>SwitchSetting</name>
        <message>
            <source>settings_locked_accessible_name</source>
            <translation>Verrouillé par votre administrateur</translation>
        </message>
    </context>
    <context>
        <name>TextField</name>
        <message>
            <source>hide_accessible_name</source>
            <translation>Masquer %1</translation>
        </message>
        <message>
            <source>show_accessible_name</source>
            <translation>Afficher %1</translation>
        </message>
    </context>
    <context>
        <name>ToolModel</name>
        <message>
            <source>call_error_account_not_registered</source>
            <translation>Votre compte n'est pas connecté : l'appel n'a pas été passé</translation>
        </message>
        <message>
            <source>call_error_no_account</source>
            <translation>Aucun compte n'est configuré : l'appel n'a pas été passé</translation>
        </message>
        <message>
            <source>call_error_uninterpretable_sip_address</source>
            <translation>L'adresse appelée n'est pas une adresse SIP interprétable : %1</translation>
        </message>
        <message>
            <source>conference_invitation</source>
            <translation>Invitation à une réunion</translation>
        </message>
        <message>
            <source>conference_invitation_cancelled</source>
            <translation>Annulation de réunion</translation>
        </message>
        <message>
            <source>conference_invitation_updated</source>
            <translation>Modification de réunion</translation>
        </message>
        <message>
            <source>group_call_error_creation</source>
            <translation>L'appel de groupe n'a pas pu être créé</translation>
        </message>
        <message>
            <source>group_call_error_no_account</source>
            <translation>Aucun compte par défaut, impossible de créer l'appel de groupe</translation>
        </message>
        <message>
            <source>group_call_error_participants_invite</source>
            <translation>Impossible d'inviter les participants à l'appel de groupe</translation>
        </message>
        <message>
            <source>unknown_audio_device_name</source>
            <translation>Nom de périphérique inconnu</translation>
        </message>
        <message>
            <source>voice_recording_duration</source>
            <translation>Enregistrement vocal (%1)</translation>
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
            <translation>Erreur dans la conversation</translation>
        </message>
        <message>
            <source>chat_message_forward_error</source>
            <translation>Impossible de transférer un message invalide</translation>
        </message>
        <message>
            <source>chat_message_reply_error</source>
            <translation>Impossible de répondre à un message invalide</translation>
        </message>
        <message>
            <source>contact_presence_status_available</source>
            <translation>Disponible</translation>
        </message>
        <message>
            <source>contact_presence_status_away</source>
            <translation>Absent</translation>
        </message>
        <message>
            <source>contact_presence_status_busy</source>
            <translation>Occupé</translation>
        </message>
        <message>
            <source>contact_presence_status_do_not_disturb</source>
            <translation>Ne pas déranger</translation>
        </message>
        <message>
            <source>contact_presence_status_offline</source>
            <translation>Hors ligne</translation>
        </message>
        <message numerus="yes">
            <source>duration_number_of_days</source>
            <translation>
                <numerusform>%n jour</numerusform>
                <numerusform>%n jours</numerusform>
            </translation>
        </message>
        <message>
            <source>duration_tomorrow</source>
            <translation>Demain</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>info_popup_forward_message_error</source>
            <translation>Impossible de transférer le message : %1</translation>
        </message>
        <message>
            <source>info_popup_reply_message_error</source>
            <translation>Impossible d'envoyer la réponse : %1</translation>
        </message>
        <message>
            <source>info_popup_send_forward_message_error_message</source>
            <translation>Impossible de créer le message transféré</translation>
        </message>
        <message>
            <source>info_popup_send_reply_message_error_message</source>
            <translation>Impossible de créer la réponse</translation>
        </message>
        <message>
            <source>info_popup_send_voice_message_error_message</source>
            <translation>Impossible d'envoyer le message vocal : %1</translation>
        </message>
        <message>
            <source>info_popup_send_voice_message_sending_error_message</source>
            <translation>Impossible de créer le message à partir de l'enregistrement</translation>
        </message>
        <message>
            <source>information_popup_call_not_created_message</source>
            <translation>L'appel n'a pas pu être créé</translation>
        </message>
        <message>
            <source>information_popup_chatroom_creation_error_message</source>
            <translation>Impossible de créer la conversation avec %1 !</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_group_call_not_created_message</source>
            <translation>L'appel de groupe n'a pas pu être créé</translation>
        </message>
        <message numerus="yes">
            <source>nDay</source>
            <translation>
                <numerusform>%1 jour</numerusform>
                <numerusform>%1 jours</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nHour</source>
            <translation>
                <numerusform>%1 heure</numerusform>
                <numerusform>%1 heures</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nMinute</source>
            <translation>
                <numerusform>%1 minute</numerusform>
                <numerusform>%1 minutes</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nSeconds</source>
            <translation>
                <numerusform>%1 seconde</numerusform>
                <numerusform>%1 secondes</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nWeek</source>
            <translation>
                <numerusform>%1 semaine</numerusform>
                <numerusform>%1 semaines</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_days</source>
            <translation>
                <numerusform>un jour</numerusform>
                <numerusform>%1 jours</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_month</source>
            <translation>
                <numerusform>un mois</numerusform>
                <numerusform>%1 mois</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_weeks</source>
            <translation>
                <numerusform>une semaine</numerusform>
                <numerusform>%1 semaines</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_years</source>
            <translation>
                <numerusform>un an</numerusform>
                <numerusform>%1 ans</numerusform>
            </translation>
        </message>
        <message>
            <source>recorder_error</source>
            <translation>Erreur de l'enregistreur</translation>
        </message>
        <message>
            <source>remote_provisioning_link_refused_message</source>
            <translation>Le lien de configuration doit être une adresse web (http ou https) ou un fichier.</translation>
        </message>
        <message>
            <source>today</source>
            <translation>Aujourd'hui</translation>
        </message>
        <message>
            <source>yesterday</source>
            <translation>Hier</translation>
        </message>
    </context>
    <context>
        <name>VoicemailButton</name>
        <message>
            <source>voicemail_button_accessible_name</source>
            <translation>Messagerie vocale : %1</translation>
        </message>
        <message>
            <source>voicemail_call_action</source>
            <translation>Cliquez pour appeler votre messagerie vocale</translation>
        </message>
        <message>
            <source>voicemail_messages_waiting</source>
            <translation>Des messages vocaux vous attendent</translation>
        </message>
        <message numerus="yes">
            <source>voicemail_new_messages</source>
            <translation>
                <numerusform>%1 nouveau message vocal</numerusform>
                <numerusform>%1 nouveaux messages vocaux</numerusform>
            </translation>
        </message>
        <message>
            <source>voicemail_no_address_action</source>
            <translation>Aucune adresse de messagerie vocale : cliquez pour la définir dans les paramètres du compte</translation>
        </message>
        <message>
            <source>voicemail_no_new_message</source>
            <translation>Aucun nouveau message vocal</translation>
        </message>
    </context>
    <context>
        <name>WaitingRoom</name>
        <message>
            <source>cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>meeting_waiting_room_cancelled</source>
            <translation>Cette réunion a été annulée : impossible de la rejoindre</translation>
        </message>
        <message>
            <source>meeting_waiting_room_join</source>
            <translation>Rejoindre</translation>
        </message>
        <message>
            <source>meeting_waiting_room_joining_subtitle</source>
            <translation>Vous allez rejoindre la réunion dans quelques instants...</translation>
        </message>
        <message>
            <source>meeting_waiting_room_joining_title</source>
            <translation>Connexion à la réunion</translation>
        </message>
        <message>
            <source>meeting_waiting_room_title</source>
            <translation>Rejoindre :</translation>
        </message>
    </context>
    <context>
        <name>WelcomePage</name>
        <message>
            <source>next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>start</source>
            <translation>Commencer</translation>
        </message>
        <message>
            <source>welcome_carousel_skip</source>
            <translation>Passer</translation>
        </message>
        <message>
            <source>welcome_page_1_message</source>
            <translation>Une application de communication &lt;b&gt;sécurisée&lt;/b&gt;,&lt;br&gt; &lt;b&gt;open source&lt;/b&gt; et &lt;b&gt;française&lt;/b&gt;.</translation>
        </message>
        <message>
            <source>welcome_page_2_message</source>
            <translation>Vos communications sont en sécurité grâce au &lt;br&gt;&lt;b&gt;chiffrement de bout en bout&lt;/b&gt;.</translation>
        </message>
        <message>
            <source>welcome_page_2_title</source>
            <translation>Sécurisée</translation>
        </message>
        <message>
            <source>welcome_page_3_message</source>
            <translation>Une application open source et un &lt;b&gt;service gratuit&lt;/b&gt; &lt;br&gt;depuis &lt;b&gt;2001&lt;/b&gt;</translation>
        </message>
        <message>
            <source>welcome_page_3_title</source>
            <translation>Open Source</translation>
        </message>
        <message>
            <source>welcome_page_subtitle</source>
            <translation>sur %1</translation>
        </message>
        <message>
            <source>welcome_page_title</source>
            <translation>Bienvenue</translation>
        </message>
    </context>
    <context>
        <name>ZrtpAuthenticationDialog</name>
        <message>
            <source>call_action_hang_up</source>
            <translation>Raccrocher</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_security_alert_message</source>
            <translation>La confidentialité de votre appel peut être compromise !</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_letters_do_not_match</source>
            <translation>Aucune correspondance</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_letters_do_not_match_text</source>
            <translation>Le code fourni ne correspond pas.</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_local_code_label</source>
            <translation>Votre code :</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_message</source>
            <translation>Pour garantir le chiffrement, nous devons authentifier l'appareil de votre correspondant. Échangez vos codes :</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_remote_code_label</source>
            <translation>Code correspondant :</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_title</source>
            <translation>Vérification de sécurité</translation>
        </message>
        <message>
            <source>call_dialog_zrtp_validate_trust_warning_message</source>
            <translation>Pour garantir le chiffrement, nous devons authentifier à nouveau l'appareil de votre correspondant. Échangez vos codes :</translation>
        </message>
        <message>
            <source>call_zrtp_sas_validation_skip</source>
            <translation>Passer</translation>
        </message>
    </context>
    <context>
        <name>utils</name>
        <message>
            <source>codec_install</source>
            <translation>Installation du codec</translation>
        </message>
        <message>
            <source>download_codec</source>
            <translation>Télécharger le codec %1 (%2) ?</translation>
        </message>
        <message>
            <source>information_popup_codec_download_error_text</source>
            <translation>Le codec n'a pas pu être téléchargé.</translation>
        </message>
        <message>
            <source>information_popup_codec_install_error_text</source>
            <translation>Le codec n'a pas pu être installé.</translation>
        </message>
        <message>
            <source>information_popup_codec_install_success_text</source>
            <translation>Le codec a été installé avec succès.</translation>
        </message>
        <message>
            <source>information_popup_codec_save_error_text</source>
            <translation>Le codec n'a pas pu être enregistré.</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>information_popup_success_title</source>
            <translation>Succès</translation>
        </message>
        <message>
            <source>loading_popup_codec_install_progress</source>
            <translation>Téléchargement en cours…</translation>
        </message>
    </context>
</TS>
