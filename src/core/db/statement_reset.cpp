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
// closed connection and reports it as it always has.
#include <dlfcn.h>
#include <mysql.h>
#include <poll.h>

namespace {

using ResetFunction = my_bool(STDCALL*)(MYSQL_STMT*);

ResetFunction libraryReset() {
    static const ResetFunction reset = reinterpret_cast<ResetFunction>(dlsym(RTLD_NEXT, "mysql_stmt_reset"));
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

}  // namespace

extern "C" __attribute__((visibility("default"))) my_bool STDCALL mysql_stmt_reset(MYSQL_STMT* stmt) {
    if (stmt != nullptr && serverHasNothingToReset(stmt)) {
        // The client side, as the library resets it: the stored rows freed, the errors cleared, and the
        // statement back to prepared, so its next run reads no result left over from this one (an empty
        // result the caller never read would otherwise be waited for on the connection).
        if (mysql_stmt_free_result(stmt) != 0)
            return 1;
        stmt->state = MYSQL_STMT_PREPARED;
        return 0;
    }
    const ResetFunction library = libraryReset();
    return library != nullptr ? library(stmt) : my_bool(1);
}
