#pragma once

// The table store: the catalogue of every table, one SQLite file per table in a
// folder (a Database), keyed access (Table), SQL with named parameters,
// transactions, exclusive opening, the start-up upgrade and the index rebuild.

#include "store/catalogue.h"
#include "store/data_folder.h"
#include "store/database.h"
#include "store/exclusive_table.h"
#include "store/file_swap.h"
#include "store/index_rebuild.h"
#include "store/record.h"
#include "store/row.h"
#include "store/schema_upgrade.h"
#include "store/store_error.h"
#include "store/table.h"
#include "store/table_files.h"
#include "store/table_rebuild.h"
#include "store/transaction.h"
