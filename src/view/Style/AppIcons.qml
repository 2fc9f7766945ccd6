pragma Singleton
import QtQuick

// The pictures the views use, served by the internal image provider. The program also reads them by name
// (presence and registration icons).
QtObject {
	property string presenceOnline: "image://internal/presence_online.svg"
	property string presenceAway: "image://internal/presence_away.svg"
	property string presenceBusy: "image://internal/presence_busy.svg"
	property string presenceDoNotDisturb: "image://internal/presence_do_not_disturb.svg"
	property string presenceOffline: "image://internal/presence_offline.svg"
	property string registrationDeactivated: "image://internal/registration_deactivated.svg"
	property string registrationProgress: "image://internal/registration_progress.svg"
	property string registrationError: "image://internal/registration_error.svg"
}
