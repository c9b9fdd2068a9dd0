#pragma once

#include <QString>

// The form in which a staff member's password is kept: never the password,
// only a verifier from which it cannot be read back.
//
// "pbkdf2-sha256$" iterations "$" salt "$" key: PBKDF2-HMAC-SHA256 over the
// UTF-8 password with a random 16-byte salt per password, salt and key in
// lower-case hex. The slow derivation is the point: whoever has a copy of
// the client file can test only a few passwords a second, not billions.
//
// Earlier versions kept "sha256$" salt "$" digest, one round of SHA-256 over
// salt and password; such a verifier still checks, and the record replaces
// it with the current form at the next successful check.
namespace merix::Passwortverifizierer {

QString Erzeugen(const QString& passwort);
// A verifier of either form (as opposed to a password kept in the clear by an
// old row).
bool IstVerifizierer(const QString& text);
// An earlier form, to be replaced after the next successful check.
bool IstVeraltet(const QString& verifizierer);
// False for a wrong password and for a text that is no verifier.
bool Pruefen(const QString& verifizierer, const QString& passwort);

}  // namespace merix::Passwortverifizierer
