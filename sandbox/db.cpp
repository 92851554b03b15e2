#include "sandbox/db.h"

#include <sqlite3.h>

#include "sandbox/schema.h"

namespace sandbox {

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

Connection::Connection(sqlite3* handle) : handle_(handle) {}

Connection::~Connection() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(handle_);
}

sqlite3_stmt* Connection::Statement(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail(handle_, "prepare");
    cache_.emplace(sql, stmt);
    return stmt;
}

void Connection::Exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string text = msg ? msg : "exec failed";
        sqlite3_free(msg);
        throw DbError(text);
    }
}

int64_t Connection::LastInsertId() const {
    return sqlite3_last_insert_rowid(handle_);
}

Query::Query(Connection& conn, const char* sql) : conn_(conn), stmt_(conn.Statement(sql)) {}

Query::~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Query& Query::Bind(int64_t value) {
    if (sqlite3_bind_int64(stmt_, next_++, value) != SQLITE_OK) Fail(conn_.Handle(), "bind");
    return *this;
}

Query& Query::Bind(const std::string& value) {
    if (sqlite3_bind_text(stmt_, next_++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(conn_.Handle(), "bind");
    return *this;
}

Query& Query::BindNull() {
    if (sqlite3_bind_null(stmt_, next_++) != SQLITE_OK) Fail(conn_.Handle(), "bind");
    return *this;
}

bool Query::Next() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(conn_.Handle(), "step");
}

int Query::Run() {
    while (Next()) {
    }
    return sqlite3_changes(conn_.Handle());
}

int64_t Query::Int(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

std::string Query::Text(int col) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

bool Query::IsNull(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

Lease::~Lease() {
    if (conn_) db_->Release(std::move(conn_));
}

std::unique_ptr<Database> Database::Open(const std::string& path, std::string* error) {
    // Memory statistics take a global mutex on every allocation; nothing here reads them. This only
    // works before SQLite's first use in the process, and is harmless when it is too late.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    std::unique_ptr<Database> db(new Database(path));
    try {
        auto conn = db->OpenConnection();
        CreateSchema(*conn);
        db->Release(std::move(conn));
    } catch (const DbError& e) {
        if (error) *error = "database " + path + ": " + e.what();
        return nullptr;
    }
    return db;
}

Database::~Database() = default;

std::unique_ptr<Connection> Database::OpenConnection() {
    sqlite3* handle = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        std::string text = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw DbError(text);
    }
    auto conn = std::make_unique<Connection>(handle);
    sqlite3_busy_timeout(handle, 5000);
    // WAL keeps readers off the writer's path; FULL makes every committed payout survive a crash.
    conn->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    return conn;
}

Lease Database::Acquire() {
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        if (!idle_.empty()) {
            auto conn = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(conn));
        }
    }
    return Lease(*this, OpenConnection());
}

void Database::Release(std::unique_ptr<Connection> conn) {
    std::lock_guard<std::mutex> lock(poolMutex_);
    idle_.push_back(std::move(conn));
}

ReadTx::ReadTx(Lease& lease) : conn_(*lease) {
    // Inside an open transaction (an idempotent request) the snapshot is already the outer one's.
    if (!sqlite3_get_autocommit(conn_.Handle())) {
        open_ = false;
        return;
    }
    conn_.Exec("BEGIN");
}

void ReadTx::End() {
    if (!open_) return;
    open_ = false;
    try {
        conn_.Exec("COMMIT");
    } catch (const DbError&) {
        // A read-only transaction has nothing to lose; the connection is usable again either way.
    }
}

WriteTx::WriteTx(Lease& lease) : conn_(*lease), nested_(!sqlite3_get_autocommit(conn_.Handle())) {
    // A nested transaction already holds the lock and the outer BEGIN: it only marks a savepoint.
    if (nested_) {
        conn_.Exec("SAVEPOINT nested");
        return;
    }
    lock_ = std::unique_lock<std::mutex>(lease.Db().WriteMutex());
    conn_.Exec("BEGIN IMMEDIATE");
}

WriteTx::~WriteTx() {
    if (!done_) {
        try {
            conn_.Exec(nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
        } catch (const DbError&) {
            // Nothing left to undo: SQLite already rolled back after the failure.
        }
    }
}

void WriteTx::Commit() {
    conn_.Exec(nested_ ? "RELEASE nested" : "COMMIT");
    done_ = true;
}

}  // namespace sandbox
