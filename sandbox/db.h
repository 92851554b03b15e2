// SQLite access for the sandbox: a pool of connections (one per worker at a time), cached prepared
// statements, and write transactions that take the process-wide write lock before BEGIN IMMEDIATE.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sandbox {

// Raised for any SQLite failure; the request layer turns it into an internal-error answer.
struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One open connection with its statement cache. Used by one thread at a time.
class Connection {
public:
    explicit Connection(sqlite3* handle);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The cached prepared statement for this SQL text (prepared on first use).
    sqlite3_stmt* Statement(const char* sql);
    // Runs SQL without results (schema, pragmas, BEGIN/COMMIT).
    void Exec(const char* sql);
    // Row id of the last insert on this connection.
    int64_t LastInsertId() const;
    sqlite3* Handle() const { return handle_; }

private:
    sqlite3* handle_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// A prepared statement in use: binds in order, steps, reads columns, resets when it goes out of scope.
class Query {
public:
    Query(Connection& conn, const char* sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int64_t value);
    Query& Bind(int value) { return Bind(static_cast<int64_t>(value)); }
    Query& Bind(const std::string& value);
    Query& BindNull();
    // Steps once; true while a row is available.
    bool Next();
    // Steps to completion (for statements without rows); returns the number of changed rows.
    int Run();
    int64_t Int(int col) const;
    std::string Text(int col) const;
    bool IsNull(int col) const;

private:
    Connection& conn_;
    sqlite3_stmt* stmt_;
    int next_ = 1;
};

class Database;

// A connection borrowed from the pool for the length of one request.
class Lease {
public:
    Lease(Database& db, std::unique_ptr<Connection> conn) : db_(&db), conn_(std::move(conn)) {}
    Lease(Lease&&) = default;
    ~Lease();
    Connection& operator*() const { return *conn_; }
    Connection* operator->() const { return conn_.get(); }
    Database& Db() const { return *db_; }

private:
    Database* db_;
    std::unique_ptr<Connection> conn_;
};

// The database file: opens connections in WAL mode and hands them out.
class Database {
public:
    // Opens (creating if needed) the file and applies the schema; null with error text on failure.
    static std::unique_ptr<Database> Open(const std::string& path, std::string* error);
    ~Database();

    // A connection for the caller's exclusive use until the lease ends.
    Lease Acquire();
    // Serialises writers inside this process so BEGIN IMMEDIATE never has to spin on SQLITE_BUSY.
    std::mutex& WriteMutex() { return writeMutex_; }
    const std::string& Path() const { return path_; }

private:
    friend class Lease;
    explicit Database(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<Connection> OpenConnection();
    void Release(std::unique_ptr<Connection> conn);

    std::string path_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex writeMutex_;
};

// A read transaction: every query inside sees one snapshot and the file locks are taken once.
class ReadTx {
public:
    explicit ReadTx(Lease& lease);
    ~ReadTx() { End(); }
    ReadTx(const ReadTx&) = delete;
    ReadTx& operator=(const ReadTx&) = delete;
    // Ends the transaction early (before a write).
    void End();

private:
    Connection& conn_;
    bool open_ = true;
};

// A write transaction: holds the write mutex, BEGIN IMMEDIATE, rolls back unless committed. Opened
// inside another write transaction it is a savepoint of that one.
class WriteTx {
public:
    explicit WriteTx(Lease& lease);
    ~WriteTx();
    WriteTx(const WriteTx&) = delete;
    WriteTx& operator=(const WriteTx&) = delete;
    void Commit();

private:
    Connection& conn_;
    bool nested_;
    std::unique_lock<std::mutex> lock_;
    bool done_ = false;
};

}  // namespace sandbox
