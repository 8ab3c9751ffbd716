#!/usr/bin/python3
"""A loopback SMTP server for the reply tests (aiosmtpd).

It listens on three ports of 127.0.0.1: one with STARTTLS required, one with
TLS from the first byte and one with no TLS at all. It accepts one user,
refuses the senders, recipients and messages it is told to, and writes one
JSON line per event into <out>/events-<n>.jsonl:
  {"event": "auth", "ok": true}
  {"event": "message", "mail_from": ..., "rcpt_tos": [...], "parsed": {...}}
Each received mail is parsed with the standard email package.
"READY <starttls port> <implicit TLS port> <plain port>" on stdout says it
listens. Each line on stdin starts over:
  <n> {"senders": [...], "recipients": [...], "messages_to": [...]}
refuses those from now on, writes the events to events-<n>.jsonl and is
answered with "OK <n>". It runs until stdin closes.
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def parse_mail(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    lines = raw.split(b"\r\n")
    result = {
        "max_line": max(len(line) for line in lines),
        "bare_lf": raw.count(b"\n") != raw.count(b"\r\n"),
        "ascii": all(b < 128 for b in raw),
        "headers": {},
        "content_type": msg.get_content_type(),
        "parts": [],
    }
    for name in ("From", "To", "Reply-To", "Subject", "Date", "Message-ID", "MIME-Version"):
        value = msg.get(name)
        result["headers"][name] = None if value is None else str(value)
    for name in ("From", "To", "Reply-To"):
        value = msg.get(name)
        if value is not None and value.addresses:
            a = value.addresses[0]
            result["headers"][name + "-name"] = a.display_name
            result["headers"][name + "-address"] = a.addr_spec
    raw_headers = raw.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace")
    result["raw_headers"] = raw_headers
    if msg.is_multipart():
        for part in msg.iter_parts():
            result["parts"].append({
                "type": part.get_content_type(),
                "charset": part.get_param("charset"),
                "encoding": part.get("Content-Transfer-Encoding"),
                "content": part.get_content(),
            })
    return result


class State:
    """What is refused and where events go; replaced as a whole between test cases."""

    def __init__(self, out):
        self.out = out
        self.lock = threading.Lock()
        self.refuse_sender = []
        self.refuse_rcpt = []
        self.refuse_message_to = []
        self.events = None
        self.start_over(0, {})

    def start_over(self, n, refusals):
        with self.lock:
            if self.events:
                self.events.close()
            self.events = open(os.path.join(self.out, "events-%d.jsonl" % n), "a", encoding="utf-8")
            self.refuse_sender = list(refusals.get("senders", []))
            self.refuse_rcpt = list(refusals.get("recipients", []))
            self.refuse_message_to = list(refusals.get("messages_to", []))

    def log(self, event):
        with self.lock:
            self.events.write(json.dumps(event, ensure_ascii=False) + "\n")
            self.events.flush()


class Handler:
    def __init__(self, state):
        self.state = state
        self.log = state.log

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address in self.state.refuse_sender:
            return "550 5.7.1 sender refused"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.state.refuse_rcpt:
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if any(r in self.state.refuse_message_to for r in envelope.rcpt_tos):
            self.log({"event": "refused", "rcpt_tos": envelope.rcpt_tos})
            return "554 5.6.0 message refused"
        raw = envelope.original_content
        self.log({"event": "message", "mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                  "parsed": parse_mail(raw)})
        return "250 OK queued"


class ListeningController(Controller):
    """A controller on a socket that already listens on a free port of
    127.0.0.1, so that no other program can take the port before it serves."""

    def __init__(self, handler, **kwargs):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen()
        super().__init__(handler, port=self.listener.getsockname()[1], **kwargs)

    def _create_server(self):
        return self.loop.create_server(self._factory_invoker, sock=self.listener, ssl=self.ssl_context)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--out", required=True)
    args = p.parse_args()

    state = State(args.out)
    log = state.log

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode("utf-8", "replace") == args.user
              and auth_data.password.decode("utf-8", "replace") == args.password)
        log({"event": "auth", "ok": ok, "mechanism": mechanism})
        if ok:
            return AuthResult(success=True)
        # handled=False lets the server send its own 535 answer.
        return AuthResult(success=False, handled=False)

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

    # A loaded machine may need more than the default second to start.
    common = dict(hostname="127.0.0.1", ready_timeout=30, authenticator=authenticator, auth_required=True)
    controllers = [
        ListeningController(Handler(state), tls_context=context, require_starttls=True, auth_require_tls=True,
                            **common),
        ListeningController(Handler(state), ssl_context=context, auth_require_tls=False, **common),
        # Offers AUTH without TLS: a client must still refuse to log in.
        ListeningController(Handler(state), auth_require_tls=False, **common),
    ]
    for controller in controllers:
        controller.start()
    print("READY %d %d %d" % tuple(c.port for c in controllers), flush=True)
    try:
        for line in sys.stdin:
            n, _, refusals = line.strip().partition(" ")
            state.start_over(int(n), json.loads(refusals or "{}"))
            print("OK %s" % n, flush=True)
    finally:
        for controller in controllers:
            controller.stop()


if __name__ == "__main__":
    main()
