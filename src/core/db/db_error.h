#pragma once

#include <QString>
#include <stdexcept>

namespace zitra::db {

// The one error type of the data layer. It carries the server's own message so the window that catches it
// can show the user what went wrong; the statement text is kept for diagnosis but never holds values.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message, const QString& nativeCode = {}, const QString& statement = {});

    const QString& message() const { return message_; }
    const QString& nativeCode() const { return nativeCode_; }
    const QString& statement() const { return statement_; }

    bool isDuplicateKey() const { return nativeCode_ == QLatin1String("1062"); }
    bool isDeadlock() const { return nativeCode_ == QLatin1String("1213"); }
    bool isLockWaitTimeout() const { return nativeCode_ == QLatin1String("1205"); }

  private:
    QString message_;
    QString nativeCode_;
    QString statement_;
};

}  // namespace zitra::db
