export { apiBase, isDesktop } from './env';
export { apiClient, apiRequest, revealInFileManager } from './request';
export { connectEvents } from './live';
export { isJobEnded, waitForJob } from './jobs';
export { errorText, isFiniteNumber, isRecord, numberOr, recordList, textList, textOr, type LooseRecord } from './loose';
export { apiPath, encodeQueryComponent, isPathId, type PathValue } from './path';
export {
  readClusters,
  readFailedJobs,
  readJob,
  readJobList,
  readLicenses,
  readLiveEvent,
  readOverview,
  readPersons,
  readPictures,
  readShoot,
  readShootList,
} from './records';
export { personRef, unnamedGroups, withoutFace, type PersonRef } from './faces';
export { readPersonImages } from './personImages';
export { pickFile, pickFolder } from './choosers';
export { listenFileDrops, readDroppedFile } from './drops';
export { readStored, writeStored } from './storage';
export type * from './types';
