#pragma once

#include <QString>
#include <stdexcept>

namespace zitra::db {

// What a failed statement was: one that may have changed stored rows, a read (outside a transaction, it
// changes nothing), whose failure loses nothing and is told as a list not read, or a step of opening a
// connection, where a connection that went is a server not reached, whatever the window was doing.
enum class StatementKind { MayChange, Read, Opening };

// The one error type of the data layer. A failure the server reported reads as a sentence of ours saying what
// happened, with the server's own text kept below it as the detail; the statement text is kept for diagnosis
// but never holds values.
class DbError : public std::runtime_error {
  public:
    // A message of ours, shown as it stands.
    explicit DbError(const QString& message, const QString& nativeCode = {}, const QString& statement = {});
    // A failure the server (or the client library talking to it) reported with `serverText`.
    static DbError fromServer(const QString& serverText, const QString& nativeCode,
                              const QString& statement = {}, StatementKind kind = StatementKind::MayChange);

    // What the user is shown: our sentence, then the server's text when there is one.
    const QString& message() const { return message_; }
    // The server's own text; empty for a message of ours.
    const QString& detail() const { return detail_; }
    const QString& nativeCode() const { return nativeCode_; }
    const QString& statement() const { return statement_; }

    bool isDuplicateKey() const { return nativeCode_ == QLatin1String("1062"); }
    bool isDeadlock() const { return nativeCode_ == QLatin1String("1213"); }
    // A value the server could not compute within its type (1690), or one too long for the buffer the client
    // reads its column into (2032): ROUND or a sum of a stored figure of any size, say.
    bool isOutOfRange() const {
        return nativeCode_ == QLatin1String("1690") || nativeCode_ == QLatin1String("2032");
    }
    bool isLockWaitTimeout() const { return nativeCode_ == QLatin1String("1205"); }
    // The engine could not read a table's auto-increment counter while other transactions wrote to it
    // (1467): the statement failed whole.
    bool isCounterReadFailure() const { return nativeCode_ == QLatin1String("1467"); }
    // Another transaction collided with this one: a deadlock (which is also how a cluster reports a write set
    // that lost its certification), a lock waited for too long, or a counter that could not be read. The
    // transaction is rolled back and may be run again whole.
    bool isConflict() const { return isDeadlock() || isLockWaitTimeout() || isCounterReadFailure(); }
    // The connection to the server is gone (or could not be made): the statement did not complete and the
    // open transaction, if any, was rolled back by the server.
    bool isConnectionLost() const;

  private:
    QString message_;
    QString detail_;
    QString nativeCode_;
    QString statement_;
};

// Error codes of the client library and the server that mean the connection itself failed.
bool isConnectionLossCode(const QString& nativeCode);

}  // namespace zitra::db
