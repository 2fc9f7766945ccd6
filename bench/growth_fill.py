#!/usr/bin/env python3
"""Fills the database a start of the program wrote (its own schema, rows and key sequences) for bench/growth.

Usage: growth_fill.py DATABASE KIND COUNT
  calls     COUNT call-log entries of the signed-in account (newest last), with the key sequence moved past them
  contacts  COUNT contacts in the application's list, each with its vCard (as the SDK writes it: version 4.0, CRLF)
  messages  COUNT text messages in one conversation of the account, with the key sequence moved past them
One transaction, prepared statements: 100,000 rows in a second or two.
"""
import sqlite3
import sys
import uuid

LOCAL = "sip:demo@sip.kestrova.example"


def next_key(db: sqlite3.Connection, table: str, column: str) -> int:
    row = db.execute("SELECT next FROM key_sequence WHERE name = ?", (table,)).fetchone()
    greatest = db.execute(f"SELECT COALESCE(MAX({column}), -1) + 1 FROM {table}").fetchone()[0]
    return max(row[0] if row else 0, greatest)


def keep_key(db: sqlite3.Connection, table: str, key: int) -> None:
    db.execute("INSERT INTO key_sequence (name, next) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET next = "
               "excluded.next", (table, key))


def fill_calls(db: sqlite3.Connection, count: int) -> None:
    key = next_key(db, "call_log", "saved")
    start = 1_700_000_000
    rows = []
    for i in range(count):
        # Statuses and directions mixed as a real history: success, missed (incoming), declined, aborted.
        status = (0, 2, 3, 1)[i % 4]
        direction = 0 if i % 3 else 1
        rows.append((uuid.uuid4().hex, LOCAL, f'"Peer {i}" <sip:peer{i % 5000}@sip.kestrova.example>', direction,
                     status, start + 60 * i, 0 if status else 30 + i % 600, 400 if status == 0 else 0, 0, "", "",
                     key + i))
    db.executemany("INSERT INTO call_log (call_id, local, remote, dir, status, start_date, duration, quality, "
                   "conference, conference_uri, conference_subject, saved) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   rows)
    keep_key(db, "call_log", key + count)


def vcard(i: int) -> str:
    lines = ["BEGIN:VCARD", "VERSION:4.0", f"FN:Contact {i}", f"N:Family{i};Given{i};;;", "TITLE:Engineer",
             f"IMPP;PREF=1:sip:contact{i}@x.org", f"TEL;TYPE=work:+33 1 23 45 {i}", "END:VCARD"]
    return "".join(line + "\r\n" for line in lines)


def fill_contacts(db: sqlite3.Connection, count: int) -> None:
    row = db.execute("SELECT id FROM friend_list WHERE name = 'app_friends'").fetchone()
    if row:
        list_id = row[0]
    else:
        list_id = uuid.uuid4().hex
        position = db.execute("SELECT COALESCE(MAX(position), -1) + 1 FROM friend_list").fetchone()[0]
        db.execute("INSERT INTO friend_list (id, name, type, position, uri, cleartext_server) VALUES (?, ?, ?, ?, '', '')",
                   (list_id, "app_friends", 0, position))
    first = db.execute("SELECT COALESCE(MAX(position), -1) + 1 FROM friend").fetchone()[0]
    db.executemany("INSERT INTO friend (id, list, position, vcard, starred) VALUES (?, ?, ?, ?, ?)",
                   ((uuid.uuid4().hex, list_id, first + i, vcard(i), int(i % 10 == 0)) for i in range(count)))


def fill_messages(db: sqlite3.Connection, count: int) -> None:
    # A one-to-one conversation of the account, as the SDK writes a basic room (backend 1) once created (state 3).
    room_id = uuid.uuid4().hex
    peer = "sip:growth@sip.kestrova.example"
    created = next_key(db, "chat_room", "created")
    db.execute("INSERT INTO chat_room (id, local, peer, subject, backend, security, is_group, ephemeral_lifetime, "
               "state, unread, ephemeral_enabled, muted, creation_time, created) VALUES (?, ?, ?, '', 1, 0, 0, 0, 3, "
               "0, 0, 0, ?, ?)", (room_id, LOCAL, peer, 1_700_000_000, created))
    keep_key(db, "chat_room", created + 1)
    db.execute("INSERT INTO chat_participant (room, position, address, admin) VALUES (?, 0, ?, 0)", (room_id, peer))
    key = next_key(db, "chat_message", "saved")
    start = 1_700_000_000
    messages, contents = [], []
    for i in range(count):
        mid = uuid.uuid4().hex
        outgoing = i % 2
        # Outgoing ones displayed by the peer, incoming ones delivered and read: nothing to send or announce at start.
        messages.append((mid, room_id, outgoing, 7 if outgoing else 2, start + 30 * i, 0, "", "", key + i, 1,
                         LOCAL if outgoing else peer, 0, 0))
        contents.append((mid, 0, -1, "text", "plain", "", "", 0, 0, 0,
                         f"Message {i}: some words of a conversation, as long as a short line of chat.", ""))
    db.executemany("INSERT INTO chat_message (id, room, outgoing, state, time, forward, forward_info, reply_id, saved, "
                   "read, sender, ephemeral_lifetime, expire_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   messages)
    db.executemany("INSERT INTO chat_content (message, position, parent, type, subtype, name, path, size, duration, "
                   "voice, text, server_file) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", contents)
    keep_key(db, "chat_message", key + count)


def main() -> int:
    path, kind, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("BEGIN IMMEDIATE")
    {"calls": fill_calls, "contacts": fill_contacts, "messages": fill_messages}[kind](db, count)
    db.execute("COMMIT")
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
