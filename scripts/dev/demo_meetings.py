#!/usr/bin/env python3
"""Has the demo conference server hold four meetings of a signed-in account, for a look at the Meetings tab.

  demo_meetings.py HOME IDENTITY

HOME is the program's home (the one first_launch.py prints), IDENTITY the account's address, such as
sip:meetuser@sip.kestrova.example. The meetings go into the store that the demo service reads back at its next
start and hosts again (kestrova.db in the data folder): one today at 15:00, one tomorrow, one cancelled in three
days and one in February of next year, each organized by the account with echo invited. The program must not
run meanwhile, and must have run once for the store to exist.
"""
import datetime
import os
import sqlite3
import sys


def invitation(uri, uid, identity, domain, subject, start, cancelled):
    utc = start.astimezone(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "METHOD:" + ("CANCEL" if cancelled else "REQUEST"), "BEGIN:VEVENT",
             "X-CONFURI:" + uri, "UID:" + uid, "SEQUENCE:%d" % (1 if cancelled else 0), "ORGANIZER:" + identity,
             "ATTENDEE;ROLE=REQ-PARTICIPANT:sip:echo@" + domain, "DTSTART:" + utc, "DURATION:PT30M",
             "SUMMARY:" + subject]
    if cancelled:
        lines.append("STATUS:CANCELLED")
    return "\r\n".join(lines + ["END:VEVENT", "END:VCALENDAR"]) + "\r\n"


def main():
    home, identity = sys.argv[1], sys.argv[2]
    domain = identity.split("@", 1)[1]
    store = os.path.join(home, ".local", "share", "kestrova-varno", "kestrova.db")
    today = datetime.datetime.now().astimezone().replace(hour=15, minute=0, second=0, microsecond=0)
    meetings = [
        ("Sync with Ann", today, False),
        ("Planning", today + datetime.timedelta(days=1, hours=-5), False),
        ("Retrospective", today + datetime.timedelta(days=3, hours=-4), True),
        ("Yearly review", today.replace(year=today.year + 1, month=2, day=3, hour=10), False),
    ]
    db = sqlite3.connect(store)
    for n, (subject, start, cancelled) in enumerate(meetings):
        uri = "sip:meeting-9%02d@%s" % (n, domain)
        text = invitation(uri, "demo-%d@%s" % (n, domain), identity, domain, subject, start, cancelled)
        db.execute("INSERT OR REPLACE INTO meeting (uri, ics, state, capabilities, accounts, saved) VALUES "
                   "(?, ?, ?, 0, ?, (SELECT COALESCE(MAX(saved), -1) + 1 FROM meeting))",
                   (uri, text, 2 if cancelled else 0, identity))
    db.commit()
    for row in db.execute("SELECT uri, state FROM meeting ORDER BY saved"):
        print(*row)


if __name__ == "__main__":
    main()
