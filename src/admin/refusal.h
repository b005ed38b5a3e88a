#pragma once

#include <QString>
#include <stdexcept>

namespace zitra::admin {

// A write that the administration rules do not allow (it would leave an administrator without a password, or
// the database without an administrator). Nothing of the write stands; the form shows the message and keeps
// what was typed.
class Refusal : public std::runtime_error {
  public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace zitra::admin
