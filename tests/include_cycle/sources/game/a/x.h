// A fixture: folder a's header names nothing of b.
#pragma once
struct X {};
