<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>AccountManager</name>
        <message>
            <source>assistant_account_add_error</source>
            <translation>Unable to add account.</translation>
        </message>
        <message>
            <source>assistant_account_creation_address_error</source>
            <translation>The service gave an invalid SIP address for the new account</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_address_error</source>
            <translation>The service gave an invalid validation address</translation>
        </message>
        <message>
            <source>assistant_account_creation_validation_timeout_error</source>
            <translation>The account was not validated in time, please try again</translation>
        </message>
        <message>
            <source>assistant_account_login_address_configuration_error</source>
            <translation>Unable to configure address: `%1`.</translation>
        </message>
        <message>
            <source>assistant_account_login_already_connected_error</source>
            <translation>The account is already connected</translation>
        </message>
        <message>
            <source>assistant_account_login_error</source>
            <translation>Error during connection</translation>
        </message>
        <message>
            <source>assistant_account_login_forbidden_error</source>
            <translation>Username and password do not match</translation>
        </message>
        <message>
            <source>assistant_account_login_outbound_proxy_uri_error</source>
            <translation>Outbound proxy uri is invalid. Please make sure it matches the following format : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; is optional)</translation>
        </message>
        <message>
            <source>assistant_account_login_params_configuration_error</source>
            <translation>Unable to configure account settings.</translation>
        </message>
        <message>
            <source>assistant_account_login_proxy_address_error</source>
            <translation>Unable to create proxy address. Please check the domain name.</translation>
        </message>
        <message>
            <source>assistant_account_login_registrar_uri_error</source>
            <translation>Registrar uri is invalid. Please make sure it matches the following format : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; is optional)</translation>
        </message>
    </context>
    <context>
        <name>AccountModel</name>
        <message>
            <source>set_account_params_refused_error_message</source>
            <translation>Unable to change the account settings, the value %1 was refused</translation>
        </message>
        <message>
            <source>set_audio_conference_factory_address_failed_error_message</source>
            <translation>Unable to set the meeting server address, failed creating address from %1</translation>
        </message>
        <message>
            <source>set_conference_factory_address_failed_error_message</source>
            <translation>Unable to set the conversation server address, failed creating address from %1</translation>
        </message>
        <message>
            <source>set_mwi_server_address_failed_error_message</source>
            <translation>Unable to set voicemail server address, failed creating address from %1</translation>
        </message>
        <message>
            <source>set_outbound_proxy_uri_failed_error_message</source>
            <translation>Unable to set outbound proxy uri from address %1. Please make sure it matches the following format : sip:host&gt;:&lt;port&gt;;transport=&lt;transport&gt; (:&lt;port&gt; is optional)</translation>
        </message>
        <message>
            <source>set_server_address_failed_error_message</source>
            <translation>Unable to set server address, failed creating address from %1</translation>
        </message>
        <message>
            <source>set_voicemail_address_failed_error_message</source>
            <translation>Unable to set voicemail address, failed creating address from %1</translation>
        </message>
    </context>
    <context>
        <name>App</name>
        <message>
            <source>application_description</source>
            <translation>A free and open source SIP video-phone.</translation>
        </message>
        <message>
            <source>check_for_update</source>
            <translation>Check for update</translation>
        </message>
        <message>
            <source>command_line_arg_order</source>
            <translation>Send an order to the application towards a command line</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch</source>
            <translation>Specify the kestrova-varno configuration file to be fetched. It will be merged with the current configuration.</translation>
        </message>
        <message>
            <source>command_line_option_config_to_fetch_arg</source>
            <translation>URL, path or file</translation>
        </message>
        <message>
            <source>command_line_option_log_to_stdout</source>
            <translation>Log debug information to standard output</translation>
        </message>
        <message>
            <source>command_line_option_minimized</source>
            <translation>Minimize</translation>
        </message>
        <message>
            <source>command_line_option_print_app_logs_only</source>
            <translation>Print only the application's logs</translation>
        </message>
        <message>
            <source>command_line_option_show_app_version</source>
            <translation>Show app version</translation>
        </message>
        <message>
            <source>command_line_option_show_help</source>
            <translation>Show this help</translation>
        </message>
        <message>
            <source>configuration_error_detail</source>
            <translation>not reachable</translation>
        </message>
        <message>
            <source>hide_action</source>
            <translation>Hide</translation>
        </message>
        <message>
            <source>info_popup_configuration_failed_message</source>
            <translation>Remote provisioning failed : %1</translation>
        </message>
        <message>
            <source>info_popup_error_checking_update</source>
            <translation>An error occurred while checking for updates. Try again later or contact support.</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_message</source>
            <translation>A new version (%1) is available. %2</translation>
        </message>
        <message>
            <source>info_popup_new_version_available_title</source>
            <translation>New version available</translation>
        </message>
        <message>
            <source>info_popup_new_version_download_label</source>
            <translation>Download it</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_message</source>
            <translation>Your version is up to date</translation>
        </message>
        <message>
            <source>info_popup_version_up_to_date_title</source>
            <translation>Up to date</translation>
        </message>
        <message>
            <source>mark_all_read_action</source>
            <translation>Mark all as read</translation>
        </message>
        <message>
            <source>quit_action</source>
            <translation>Quit</translation>
        </message>
        <message>
            <source>remote_provisioning_dialog</source>
            <translation>Do you want to download and apply remote provisioning from this address ?</translation>
        </message>
        <message>
            <source>show_action</source>
            <translation>Show</translation>
        </message>
    </context>
    <context>
        <name>AuthenticationDialog</name>
        <message>
            <source>account_settings_dialog_invalid_password_title</source>
            <translation>Authentication required</translation>
        </message>
        <message>
            <source>cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Confirm</translation>
        </message>
    </context>
    <context>
        <name>CliModel</name>
        <message>
            <source>accept_function_description</source>
            <translation>Accept</translation>
        </message>
        <message>
            <source>bye_function_description</source>
            <translation>Hang up</translation>
        </message>
        <message>
            <source>call_function_description</source>
            <translation>Call</translation>
        </message>
        <message>
            <source>decline_function_description</source>
            <translation>Decline</translation>
        </message>
        <message>
            <source>fetch_config_function_description</source>
            <translation>Fetch configuration</translation>
        </message>
        <message>
            <source>show_function_description</source>
            <translation>Show</translation>
        </message>
    </context>
    <context>
        <name>ConfirmationPopup</name>
        <message>
            <source>dialog_cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>dialog_confirm</source>
            <translation>Confirm</translation>
        </message>
    </context>
    <context>
        <name>CoreModel</name>
        <message>
            <source>fetching_config_failed_error_message</source>
            <translation>Remote provisioning cannot be retrieved</translation>
        </message>
        <message>
            <source>info_popup_error_title</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>DesktopTools</name>
        <message>
            <source>screen_saver_inhibit_reason</source>
            <translation>Full-screen display</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>information_popup_connexion_succeed_message</source>
            <translation>You are now connected in %1 mode</translation>
        </message>
        <message>
            <source>information_popup_connexion_succeed_title</source>
            <translation>Connection successful</translation>
        </message>
        <message>
            <source>interoperable</source>
            <translation>interoperable</translation>
        </message>
    </context>
    <context>
        <name>OIDCModel</name>
        <message>
            <source>oidc_authentication_timeout_message</source>
            <translation>Timeout: Not authenticated</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>conference_layout_active_speaker</source>
            <translation>Active speaker</translation>
        </message>
        <message>
            <source>conference_layout_audio_only</source>
            <translation>Audio only</translation>
        </message>
        <message>
            <source>conference_layout_grid</source>
            <translation>Grid</translation>
        </message>
        <message>
            <source>incoming</source>
            <translation>Incoming</translation>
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
            <translation>Post quantum ZRTP</translation>
        </message>
        <message>
            <source>media_encryption_srtp</source>
            <translation>SRTP</translation>
        </message>
        <message>
            <source>message_state_delivered</source>
            <translation>sent</translation>
        </message>
        <message>
            <source>message_state_delivered_to_user</source>
            <translation>received</translation>
        </message>
        <message>
            <source>message_state_displayed</source>
            <translation>read</translation>
        </message>
        <message>
            <source>message_state_file_transfer__in_progress</source>
            <translation>file transfer in progress</translation>
        </message>
        <message>
            <source>message_state_file_transfer_cancelling</source>
            <translation>file transfer canceled</translation>
        </message>
        <message>
            <source>message_state_file_transfer_done</source>
            <translation>file transfer has been completed successfully</translation>
        </message>
        <message>
            <source>message_state_file_transfer_error</source>
            <translation>cannot get file from server</translation>
        </message>
        <message>
            <source>message_state_idle</source>
            <translation>idle</translation>
        </message>
        <message>
            <source>message_state_in_progress</source>
            <translation>delivery in progress</translation>
        </message>
        <message>
            <source>message_state_not_delivered</source>
            <translation>error</translation>
        </message>
        <message>
            <source>message_state_pending_delivery</source>
            <translation>pending delivery</translation>
        </message>
        <message>
            <source>outgoing</source>
            <translation>Outgoing</translation>
        </message>
    </context>
    <context>
        <name>SSOWaitingPage</name>
        <message>
            <source>cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>oidc_connection_waiting_message</source>
            <translation>Trying to connect to single sign on on the web page…</translation>
        </message>
    </context>
    <context>
        <name>ToolModel</name>
        <message>
            <source>call_error_account_not_registered</source>
            <translation>Your account is not connected: the call was not placed</translation>
        </message>
        <message>
            <source>call_error_no_account</source>
            <translation>No account is set up: the call was not placed</translation>
        </message>
        <message>
            <source>call_error_uninterpretable_sip_address</source>
            <translation>The calling address is not an interpretable SIP address : %1</translation>
        </message>
        <message>
            <source>group_call_error_creation</source>
            <translation>Group call couldn't be created</translation>
        </message>
        <message>
            <source>group_call_error_no_account</source>
            <translation>No default account found, can't create group call</translation>
        </message>
        <message>
            <source>group_call_error_participants_invite</source>
            <translation>Couldn't invite participants to group call</translation>
        </message>
        <message>
            <source>unknown_audio_device_name</source>
            <translation>Unknown device name</translation>
        </message>
    </context>
    <context>
        <name>Utils</name>
        <message>
            <source>call_zrtp_token_verification_possible_characters</source>
            <translation>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789</translation>
        </message>
        <message>
            <source>contact_presence_status_available</source>
            <translation>Available</translation>
        </message>
        <message>
            <source>contact_presence_status_away</source>
            <translation>Away</translation>
        </message>
        <message>
            <source>contact_presence_status_busy</source>
            <translation>Busy</translation>
        </message>
        <message>
            <source>contact_presence_status_do_not_disturb</source>
            <translation>Do not disturb</translation>
        </message>
        <message>
            <source>contact_presence_status_offline</source>
            <translation>Offline</translation>
        </message>
        <message numerus="yes">
            <source>duration_number_of_days</source>
            <translation>
                <numerusform>%n day</numerusform>
                <numerusform>%n days</numerusform>
            </translation>
        </message>
        <message>
            <source>duration_tomorrow</source>
            <translation>Tomorrow</translation>
        </message>
        <message>
            <source>information_popup_call_not_created_message</source>
            <translation>Call could not be created</translation>
        </message>
        <message>
            <source>information_popup_error_title</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>information_popup_group_call_not_created_message</source>
            <translation>Group call couldn't be created</translation>
        </message>
        <message numerus="yes">
            <source>nDay</source>
            <translation>
                <numerusform>%1 day</numerusform>
                <numerusform>%1 days</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nHour</source>
            <translation>
                <numerusform>%1 hour</numerusform>
                <numerusform>%1 hours</numerusform>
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
                <numerusform>%1 second</numerusform>
                <numerusform>%1 seconds</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>nWeek</source>
            <translation>
                <numerusform>%1 week</numerusform>
                <numerusform>%1 weeks</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_days</source>
            <translation>
                <numerusform>one day</numerusform>
                <numerusform>%1 days</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_month</source>
            <translation>
                <numerusform>one month</numerusform>
                <numerusform>%1 months</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_weeks</source>
            <translation>
                <numerusform>one week</numerusform>
                <numerusform>%1 weeks</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>number_of_years</source>
            <translation>
                <numerusform>one year</numerusform>
                <numerusform>%1 years</numerusform>
            </translation>
        </message>
        <message>
            <source>today</source>
            <translation>Today</translation>
        </message>
        <message>
            <source>yesterday</source>
            <translation>Yesterday</translation>
        </message>
    </context>
</TS>
