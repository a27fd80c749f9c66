/*
 * Stamps each new queue item with the current epoch milliseconds.
 */
#include "backend/Queue/QueueItem.h"

#include "core/Utils/TimeUtils.h"

namespace QVServer::Server {

QueueItem::QueueItem() : creationTimeStamp(QVCore::Utils::TimeUtils::GetEpochTimeMills()) {}

}
