/*
 * Gives a test its own SQLite connection to a file, so what is stored can be checked or changed
 * directly. The connection lives as long as the object. A failed open, exec or prepare is recorded
 * as a non-fatal gtest failure, so the calling test carries on. The single-key lookups go through
 * the general query and take the first column of its first row.
 */
#pragma once
// The store's file as the sqlite3 shell sees it: statements run on a plain connection, rows read
// back as text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

class RawStore {
public:
    using Rows = std::vector<std::vector<std::string>>;

    explicit RawStore(const std::filesystem::path& file, bool readOnly = false) {
        const int flags =
            readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // SQLite normally hands back a handle even when opening fails, so the error text can be
        // read here and the destructor still has to close it.
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
    ~RawStore() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // Parameters are bound as text to ?1, ?2...
    Rows rows(const std::string& sql, const std::vector<std::string>& params = {}) {
        Rows out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        // SQLite numbers parameters from 1, so params[0] goes to ?1.
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                // An SQL NULL comes back as a null pointer, which a std::string can't be built
                // from; it reads the same as a stored text "NULL".
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            out.push_back(std::move(row));
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(stmt);
        return out;
    }
    // The value of one key as text ("" when missing) and its SQLite type.
    std::string value(const std::string& key) {
        const Rows r = rows("SELECT value FROM prefs WHERE key = ?1", {key});
        return r.empty() ? "" : r[0][0];
    }
    std::string type(const std::string& key) {
        const Rows r = rows("SELECT typeof(value) FROM prefs WHERE key = ?1", {key});
        return r.empty() ? "" : r[0][0];
    }

private:
    sqlite3* db_ = nullptr;
};
