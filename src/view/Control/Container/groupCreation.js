.pragma library
.import Kestrova 1.0 as Kestrova

// What the pages holding the group creation form do on its groupCreationRequested(): check the entries, then
// ask the application for the group. `utils` is UtilsCpp, `account` the default account (an AccountGui, or
// null) and `showError(title, message)` the window's information popup for a failure.

function _connected(account) {
	return account && account.core
	       && account.core.registrationState === Kestrova.KestrovaEnums.RegistrationState.Ok
}

// The calls page: a name, at least one participant (refused with the group chat's message: a conference
// with nobody invited is no group call), a registered account. Returns whether the call was asked for.
function requestGroupCall(form, utils, account, showError) {
	const title = qsTranslate("GroupCreationFormLayout", "information_popup_error_title")
	if (form.groupName.text.length === 0) {
		showError(title, qsTranslate("GroupCreationFormLayout", "group_call_error_must_have_name"))
		return false
	}
	if (form.addParticipantsLayout.selectedParticipantsCount === 0) {
		showError(title, qsTranslate("GroupCreationFormLayout", "group_chat_error_no_participant"))
		return false
	}
	if (!_connected(account)) {
		showError(title, qsTranslate("GroupCreationFormLayout", "group_call_error_not_connected"))
		return false
	}
	utils.createGroupCall(form.groupName.text, form.addParticipantsLayout.selectedParticipants)
	return true
}

// The conversations page: every failed check is reported (the name under its field, the others by popup),
// and any failure stops. Returns the lookup of the new conversation, or null.
function requestGroupChat(form, utils, account, showError) {
	const title = qsTranslate("GroupCreationFormLayout", "information_popup_error_title")
	let failed = false
	if (form.groupName.text.length === 0) {
		form.groupNameItem.errorMessage = qsTranslate("GroupCreationFormLayout", "group_chat_error_must_have_name")
		failed = true
	}
	if (form.addParticipantsLayout.selectedParticipantsCount === 0) {
		showError(title, qsTranslate("GroupCreationFormLayout", "group_chat_error_no_participant"))
		failed = true
	}
	if (!_connected(account)) {
		showError(title, qsTranslate("GroupCreationFormLayout", "group_call_error_not_connected"))
		failed = true
	}
	if (failed)
		return null
	return utils.createGroupChat(form.groupName.text, form.addParticipantsLayout.selectedParticipants)
}
