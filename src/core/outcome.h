#pragma once
// "Done, or why not": what an operation that either succeeds or fails returns,
// the failure with a reason the user can be shown (a driver's, a file's or a
// server's text, or one of our messages). Results that know more than done or
// failed keep their own status enum and spell success the same way, ok().
//
//   const Outcome written = CsvWriter::Write(file, rows);
//   if (!written.ok())
//       MsgDialog(..., written.error(), ...);
//
//   return Outcome::Failed(file.errorString());   // on failure
//   return {};                                    // done
#include <QString>

class Outcome {
public:
    // Done.
    Outcome() = default;
    // Failed; the reason may be empty when nothing more can be said.
    static Outcome Failed(const QString& reason)
    {
        Outcome o;
        o.m_failed = true;
        o.m_error = reason;
        return o;
    }

    bool ok() const { return !m_failed; }
    // Why it failed; empty when it was done.
    const QString& error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};
