// The client library's statement reset, without its round trip to the server where the server has nothing to
// reset.
//
// Qt's MySQL driver resets a prepared statement before every run of it (mysql_stmt_reset), and the client
// library answers that with a word to the server (COM_STMT_RESET) and waits for its answer, though all the
// server would reset is a cursor or long data, which the driver never uses: every statement the programs send
// paid two round trips instead of one (a scanned barcode, each of a document save's statements, every
// listing). This library defines the function, so the driver, loaded later as a plugin, is bound to this one
// and not to the client library's: where the server side holds nothing to reset, only the client side is
// reset, as the library's own reset does around its word to the server; anything else goes to the library.
//
// The round trip also found a connection the server had closed (a restart) before the statement was sent,
// which Database then runs on a new connection: a connection the server closed shows in its socket, as the
// end of the stream or an error, without asking the server. Then too the library's own reset runs, meets the
// closed connection and reports it as it always has. A connection that died without a close (a host cut off)
// shows nothing in its socket: it is met only when the run is sent, where Database runs a read again on a
// new connection and reports a write, which may have landed for all the program can tell.
//
// The shortcut reads the library's statement as its headers lay it out, and hands everything else to the
// library's own reset: at its first call it checks both, and where the library is not the one it was built
// against, or its reset is not found, it stays off for the run. ZITRA_STATEMENT_RESET_SHORTCUT=off in the
// environment a program starts with turns it off for that run, whatever the checks find.
#include "db/statement_reset.h"

#include <dlfcn.h>
#include <mysql.h>
#include <poll.h>
#include <strings.h>
#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

using ResetFunction = my_bool(STDCALL*)(MYSQL_STMT*);

// The symbol version the client library (libmariadb 3) gives its reset under.
const char* const kClientResetVersion = "libmysqlclient_18";

std::atomic<bool> resetShortcutDisabled{false};
thread_local std::uint64_t resetFailures = 0;

// The loaded object (its base address) that holds `address`; none for an address no object holds.
const void* loadedObjectOf(void* address) {
    Dl_info info{};
    return address != nullptr && ::dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

// The client library's own reset: the next definition after this one where that is the library's (not
// another library that defines one too), else the library's by its symbol version.
ResetFunction findLibraryReset() {
    const void* client = loadedObjectOf(reinterpret_cast<void*>(&mysql_get_client_version));
    if (client == nullptr)
        return nullptr;
    for (void* candidate : {::dlsym(RTLD_NEXT, "mysql_stmt_reset"),
                            ::dlvsym(RTLD_NEXT, "mysql_stmt_reset", kClientResetVersion)})
        if (loadedObjectOf(candidate) == client)
            return reinterpret_cast<ResetFunction>(candidate);
    return nullptr;
}

// The checks of the first call, made once for the run.
ResetFunction libraryReset() {
    static const ResetFunction reset = [] {
        const ResetFunction found = findLibraryReset();
        std::string why;
        const auto because = [&why](const std::string& reason) {
            if (!why.empty())
                why += "; ";
            why += reason;
        };
        // Asked for when the program was started, for a client library the checks below cannot tell apart.
        if (const char* asked = std::getenv(zitra::db::kResetShortcutSwitch);
            asked != nullptr && ::strcasecmp(asked, "off") == 0)
            because(std::string(zitra::db::kResetShortcutSwitch).append("=off"));
        if (found == nullptr)
            because("the client library's own mysql_stmt_reset was not found");
        const unsigned long running = mysql_get_client_version();
        if (!zitra::db::resetShortcutFitsClient(MARIADB_PACKAGE_VERSION_ID, running))
            because("the client library is version " + std::to_string(running) + ", built against " +
                    std::to_string(MARIADB_PACKAGE_VERSION_ID));
        if (!why.empty())
            zitra::db::turnResetShortcutOff(why.c_str());
        return found;
    }();
    return reset;
}

// An idle connection has nothing to read: anything there (the end of the stream, an error the server sent
// as it closed the connection) or a failed look means the server is asked.
bool idleAndOpen(MYSQL* mysql) {
    if (mysql->status != MYSQL_STATUS_READY)
        return false;
    const my_socket socket = mysql_get_socket(mysql);
    if (socket == MARIADB_INVALID_SOCKET)
        return false;
    pollfd look{socket, POLLIN | POLLRDHUP, 0};
    return ::poll(&look, 1, 0) == 0;
}

// Nothing of the statement lives on the server but the prepared statement itself: no cursor, no long data
// sent for a value, no result still to come.
bool serverHasNothingToReset(MYSQL_STMT* stmt) {
    if (stmt->mysql == nullptr || stmt->stmt_id == 0 || stmt->state < MYSQL_STMT_PREPARED ||
        stmt->state == MYSQL_STMT_WAITING_USE_OR_STORE || mysql_stmt_more_results(stmt))
        return false;
    unsigned long cursor = CURSOR_TYPE_NO_CURSOR;
    if (mysql_stmt_attr_get(stmt, STMT_ATTR_CURSOR_TYPE, &cursor) != 0 || cursor != CURSOR_TYPE_NO_CURSOR)
        return false;
    if (stmt->params != nullptr)
        for (unsigned int i = 0; i < stmt->param_count; ++i)
            if (stmt->params[i].long_data_used)
                return false;
    return idleAndOpen(stmt->mysql);
}

// Without the library's reset the statement fails with an error the library sets on it itself, whatever
// its layout (it is asked to set an attribute it has none of, which it refuses as not implemented), so the
// driver reports that and never an error left from an earlier run; the log has said why.
my_bool failWithoutLibraryReset(MYSQL_STMT* stmt) {
    constexpr int kNoSuchAttribute = 199;
    if (stmt != nullptr) {
        const unsigned long none = 0;
        mysql_stmt_attr_set(stmt, static_cast<enum_stmt_attr_type>(kNoSuchAttribute), &none);
    }
    return 1;
}

my_bool resetStatement(MYSQL_STMT* stmt) {
    const ResetFunction library = libraryReset();
    if (stmt != nullptr && !resetShortcutDisabled.load(std::memory_order_relaxed) &&
        serverHasNothingToReset(stmt)) {
        // The client side, as the library resets it: the stored rows freed, the errors cleared, and the
        // statement back to prepared, so its next run reads no result left over from this one (an empty
        // result the caller never read would otherwise be waited for on the connection).
        if (mysql_stmt_free_result(stmt) != 0)
            return 1;
        stmt->state = MYSQL_STMT_PREPARED;
        return 0;
    }
    return library != nullptr ? library(stmt) : failWithoutLibraryReset(stmt);
}

}  // namespace

namespace zitra::db {

bool resetShortcutFitsClient(unsigned long builtAgainst, unsigned long running) {
    return builtAgainst != 0 && running == builtAgainst;
}

bool resetShortcutOn() {
    libraryReset();
    return !resetShortcutDisabled.load();
}

void turnResetShortcutOff(const char* why) {
    if (!resetShortcutDisabled.exchange(true))
        qWarning("statement reset: every reset asks the server for the rest of the run: %s", why);
}

std::uint64_t failedStatementResets() {
    return resetFailures;
}

}  // namespace zitra::db

extern "C" __attribute__((visibility("default"))) my_bool STDCALL mysql_stmt_reset(MYSQL_STMT* stmt) {
    const my_bool failed = resetStatement(stmt);
    if (failed != 0)
        ++resetFailures;
    return failed;
}
