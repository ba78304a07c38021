// A fixture: folder b's header names nothing of a.
#pragma once
struct Y {};
