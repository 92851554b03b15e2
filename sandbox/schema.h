// The sandbox's tables; created on first open, kept as they are afterwards.
#pragma once

namespace sandbox {

class Connection;

// Creates every table and index that does not exist yet.
void CreateSchema(Connection& conn);

}  // namespace sandbox
