#pragma once

#include <QString>
#include <QStringList>

// The order files the user saved or opened last, newest first, kept per
// user beside the contact details but in a file (on Windows a key) of their
// own, so that neither store can spoil the other.
namespace RecentOrders {

constexpr int Limit = 8;

// The files as stored, newest first; those that no longer exist are left out.
QStringList files();
// Puts path (made absolute) first, dropping an older entry for it and any
// beyond the limit.
void add(const QString &path);

} // namespace RecentOrders
