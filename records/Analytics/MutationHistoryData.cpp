/*
 * Binds the answer's journal index to its field, after the parent class's own mappings.
 */
#include "records/Analytics/MutationHistoryData.h"

namespace QVServer::Requests
{

void MutationHistoryData::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("current_mutation_index", &MutationHistoryData::currentMutationIndex);
}

}
