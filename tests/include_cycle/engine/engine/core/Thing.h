// A fixture: the lower folder's header.
#pragma once
struct Thing {};
