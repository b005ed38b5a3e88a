/*
 * Turns a password into a libsodium hash string that carries its own salt and cost settings, and
 * checks a typed password against such a string by hashing its UTF-8 bytes again.
 */
#include "security/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace zitra::security {

namespace {

void initialiseSodium() {
    // The local static runs sodium_init once, even when threads arrive together. It returns 1 if
    // the library was already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString hashPassword(const QString& password) {
    initialiseSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& typed) {
    if (stored.isEmpty())
        return typed.isEmpty();
    initialiseSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace zitra::security
