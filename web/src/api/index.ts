export { isDesktop } from './env';
// The client itself is for the operations of api/ and of the pages' own api.ts alone.
export { apiClient, apiRequest, done, readAnswer, readListAnswer, revealInFileManager } from './request';
export { coalesce, loadBoundMs, type CoalescedRun } from './coalesce';
export { connectEvents } from './live';
export { fetchJobs, finishJobNow, isJobEnded, startJob, waitForJob, type JobId } from './jobs';
export { errorText, idRecords, isFiniteNumber, isRecord, numberOr, recordList, textList, textOr, type LooseRecord } from './loose';
export { conflictShape, pictureShape } from './pictures';
export {
  filled,
  flag,
  list,
  listReader,
  number,
  numberOrNull,
  numbers,
  optional,
  readList,
  recordOrNull,
  recordShape,
  shownPathId,
  text,
  textOrDigits,
  textOrNull,
  type RecordOf,
  type Shape,
} from './shape';
export { apiPath, encodeQueryComponent, isPathId, type PathValue } from './path';
export {
  isChangeSignal,
  readClusters,
  readJob,
  readJobList,
  readLiveEvent,
  readOverview,
  readPersons,
  readShoot,
  readShootList,
} from './records';
export { fetchOverview, fetchShoots, recognitionFailed, runPeopleRecognition } from './shoots';
export {
  assignFace,
  assignGroup,
  fetchClusters,
  fetchPersons,
  ignoreGroup,
  keyAfter,
  personRef,
  removePersonFromImage,
  unclusterFace,
  unnamedGroups,
  withoutFace,
  type PersonRef,
} from './faces';
export { faceCropUrl, personFaceUrl, previewUrl, thumbUrl } from './images';
export { fetchAppDataFolder, fetchSetupStatus, listenSetupStatus, probeHealth } from './setup';
export { pickFile, pickFolder } from './choosers';
export { listenFileDrops, readDroppedFile } from './drops';
export { readStored, writeStored } from './storage';
export type * from './types';
