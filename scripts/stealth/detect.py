"""A detector trained on originals of one quarter of the files and copies of another,
tested on both versions of the remaining half."""

import random
from statistics import mean, pstdev

import numpy as np
from scipy.sparse import csr_matrix, hstack
from sklearn.ensemble import HistGradientBoostingClassifier
from sklearn.feature_extraction.text import TfidfVectorizer
from sklearn.feature_selection import SelectKBest, chi2
from sklearn.linear_model import LogisticRegression
from sklearn.metrics import roc_auc_score
from sklearn.preprocessing import StandardScaler

BUCKETS = (("1 bit", 1, 1), ("2-7 bits", 2, 7), ("8+ bits", 8, None))
MODELS = ("logistic", "boosting")
NGRAMS_FOR_BOOSTING = 300
TOP_SIGNS = 6


def bucket_of(bits):
    return next(name for name, low, high in BUCKETS if bits >= low and (high is None or bits <= high))


class Encoded:
    """One version of a file as the detector sees it."""

    def __init__(self, style, token_text):
        self.style = style
        self.token_text = token_text


def _style_matrix(rows, names):
    return np.array([[float(r.style[n]) for n in names] for r in rows])


def _fit_predict(model, train, labels, test):
    names = sorted(train[0].style)
    scaler = StandardScaler().fit(_style_matrix(train, names))
    style_train = scaler.transform(_style_matrix(train, names))
    style_test = scaler.transform(_style_matrix(test, names))
    ngrams = TfidfVectorizer(token_pattern=r"\S+", lowercase=False, ngram_range=(1, 3),
                             min_df=2, sublinear_tf=True)
    gram_train = ngrams.fit_transform([r.token_text for r in train])
    gram_test = ngrams.transform([r.token_text for r in test])
    if model == "logistic":
        fitted = LogisticRegression(C=1.0, max_iter=3000, class_weight="balanced")
        fitted.fit(hstack([csr_matrix(style_train), gram_train]).tocsr(), labels)
        weights = dict(zip(names + ["`" + g + "`" for g in ngrams.get_feature_names_out()],
                           fitted.coef_[0]))
        return fitted.predict_proba(hstack([csr_matrix(style_test), gram_test]).tocsr())[:, 1], weights
    keep = SelectKBest(chi2, k=min(NGRAMS_FOR_BOOSTING, gram_train.shape[1])).fit(gram_train, labels)
    dense_train = np.hstack([style_train, keep.transform(gram_train).toarray()])
    dense_test = np.hstack([style_test, keep.transform(gram_test).toarray()])
    # Small leaves, so that a carrier with few files still gets splits.
    fitted = HistGradientBoostingClassifier(max_iter=200, learning_rate=0.1,
                                            min_samples_leaf=5, random_state=0)
    fitted.fit(dense_train, labels)
    return fitted.predict_proba(dense_test)[:, 1], {}


def _auc(labels, scores):
    return roc_auc_score(labels, scores) if 0 < sum(labels) < len(labels) else None


def one_split(files, split_seed, model):
    """files: (original Encoded, copy Encoded or None when unchanged, bits).
    Returns the AUC overall and per bucket on the held-out half, and the model's weights
    where it has them."""
    order = list(range(len(files)))
    random.Random(split_seed).shuffle(order)
    quarter = len(order) // 4
    train_originals, train_copies, held_out = order[:quarter], order[quarter:2 * quarter], order[2 * quarter:]
    train = [files[i][0] for i in train_originals] + [files[i][1] for i in train_copies if files[i][1]]
    labels = [0] * len(train_originals) + [1] * (len(train) - len(train_originals))
    test, test_labels, test_buckets = [], [], []
    for i in held_out:
        original, copy, bits = files[i]
        for version, label in ((original, 0), (copy, 1)):
            if version is not None:
                test.append(version)
                test_labels.append(label)
                test_buckets.append(bucket_of(bits))
    if not 0 < sum(labels) < len(labels):
        return {}, {}
    scores, weights = _fit_predict(model, train, labels, test)
    result = {"all": _auc(test_labels, scores)}
    for name, _, _ in BUCKETS:
        picked = [k for k, b in enumerate(test_buckets) if b == name]
        result[name] = _auc([test_labels[k] for k in picked], scores[picked])
    return result, weights


def evaluate(files, splits, seed):
    """{model: {scope: (mean AUC, spread, number of splits with an AUC)}}, and the features
    that most say "copy" to the logistic model, by their summed weight over the splits."""
    summary, signs = {}, {}
    for model in MODELS:
        per_scope = {}
        for s in range(splits):
            aucs, weights = one_split(files, seed * 1000 + s, model)
            for scope, auc in aucs.items():
                if auc is not None:
                    per_scope.setdefault(scope, []).append(auc)
            for feature, weight in weights.items():
                signs[feature] = signs.get(feature, 0.0) + weight
        summary[model] = {scope: (mean(v), pstdev(v), len(v)) for scope, v in per_scope.items()}
    return summary, sorted(signs, key=signs.get, reverse=True)[:TOP_SIGNS]
